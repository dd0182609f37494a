// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A file of the knowledge folder: where it lies, and the name its errors
// give. The user knows the files by name ("Cannot open file imiona.ai"),
// wherever the folder is; a plain path names itself.
//
// A save follows a plain path where it leads, symbolic links included, as a
// shell's redirection would: the user named it. A file of a folder is the
// data folder's: a save never writes through a link in its place, nor into a
// folder other users can write to, except a knowledge file loaded through a
// trusted link (see file_trust.h), which is saved into the file it leads to.
#include <filesystem>
#include <string>
#include <utility>

namespace velmor {

enum class SaveRule {
    Named,      // a path given by the user: saved where it leads
    Folder,     // a file of the data folder: never through a link
    Knowledge,  // a knowledge file of the data folder: through a trusted link
};

struct NamedFile {
    std::string path;  // what is opened
    std::string name;  // what an error says
    SaveRule rule = SaveRule::Named;

    NamedFile(const char* path) : path(path), name(path) {}
    NamedFile(std::string path) : path(path), name(std::move(path)) {}
    // name under folder; an empty folder is the current one.
    NamedFile(const std::filesystem::path& folder, std::string name)
        : path(folder.empty() ? name : (folder / name).string()), name(std::move(name)), rule(SaveRule::Folder) {}

    // The same file, saved through a trusted link: for the knowledge files
    // the bot loaded through that link.
    NamedFile ThroughTrustedLink() const {
        NamedFile file = *this;
        if (file.rule == SaveRule::Folder) file.rule = SaveRule::Knowledge;
        return file;
    }
};

}  // namespace velmor
