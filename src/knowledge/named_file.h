// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A file of the knowledge folder: where it lies, and the name its errors
// give. The user knows the files by name ("Cannot open file imiona.ai"),
// wherever the folder is; a plain path names itself.
#include <filesystem>
#include <string>
#include <utility>

namespace velmor {

struct NamedFile {
    std::string path;  // what is opened
    std::string name;  // what an error says

    NamedFile(const char* path) : path(path), name(path) {}
    NamedFile(std::string path) : path(path), name(std::move(path)) {}
    // name under folder; an empty folder is the current one.
    NamedFile(const std::filesystem::path& folder, std::string name)
        : path(folder.empty() ? name : (folder / name).string()), name(std::move(name)) {}
};

}  // namespace velmor
