// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The folder the knowledge files are read from and saved to: the current
// one, --data-dir, or the user's own copy with --user-data. Every program
// chooses it the same way and hands it on; none of them changes its working
// folder, so paths on the command line keep meaning what they meant.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmor::frontend {

struct DataFolderChoice {
    std::optional<std::string> dataDir;
    bool userData = false;
};

struct DataFolder {
    // Absolute, without symbolic links (as the system names its current
    // folder), so that what the user is told names the folder for certain.
    std::filesystem::path folder;
    std::string error;  // for the user; empty on success
};

// The chosen folder, preparing the user's copy first. The current folder
// when no choice was made.
DataFolder ChooseDataFolder(const DataFolderChoice& choice);

// folder itself, when it is a folder that can be used ("" for the current
// one).
DataFolder ExistingDataFolder(const std::string& folder);
// The chosen folder as it stands, for a tool that looks after one: the
// user's copy is not prepared.
DataFolder ExistingDataFolder(const DataFolderChoice& choice);

// The error when both --data-dir and --user-data were given, empty otherwise.
std::string CheckDataFolderChoice(const DataFolderChoice& choice);

// Beside the programs in a build folder (and never installed): the file
// naming the source tree they were built from.
inline constexpr const char* kSourceTreeFile = "velmor-source-tree";
// The source tree a program in executableFolder was built from, when it is
// run from its build folder (kSourceTreeFile there names an existing one).
std::optional<std::filesystem::path> SourceTreeOf(const std::string& executableFolder);

// Where character files are looked for, in order: the data folder (a
// character of the user's own beside the knowledge), then the installed
// characters. A program run from the build folder it was built in (not
// installed yet) looks in the source tree's characters first, the files its
// build would install.
std::vector<std::filesystem::path> CharacterFolders(const std::filesystem::path& dataFolder);
// The same for a program in executableFolder, with XDG_DATA_DIRS as given.
std::vector<std::filesystem::path> CharacterFolders(const std::filesystem::path& dataFolder,
                                                    const std::string& executableFolder, const char* xdgDataDirs);

}  // namespace velmor::frontend
