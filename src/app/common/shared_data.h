// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Where the installed, read-only data (characters, the shipped knowledge)
// is found: beside the program first, so that a moved install still works,
// then along XDG_DATA_DIRS, then where the build meant to install it.
#include <string>
#include <vector>

namespace velmor::frontend {

// The folder holding the running program (from /proc/self/exe); empty when
// it cannot be told.
std::string ExecutableFolder();

// The "velmor" data folders to look in, in order, each once:
// executableFolder/fromExecutable, then dir/velmor for each absolute dir in
// xdgDataDirs (when unset or empty: /usr/local/share:/usr/share), then builtIn.
std::vector<std::string> SharedDataCandidates(const std::string& executableFolder, const std::string& fromExecutable,
                                              const char* xdgDataDirs, const std::string& builtIn);

// The candidates of this program, as built and installed; the second for a
// program in executableFolder.
std::vector<std::string> InstalledDataCandidates(const char* xdgDataDirs);
std::vector<std::string> InstalledDataCandidates(const std::string& executableFolder, const char* xdgDataDirs);

struct SharedFolder {
    std::string folder;              // empty when none was found
    std::vector<std::string> tried;  // every folder looked at, in order
};

// The first candidate/sub that holds the regular file marker.
SharedFolder FindSharedFolder(const std::vector<std::string>& candidates, const std::string& sub,
                              const std::string& marker);

// candidate/sub for each candidate, in order.
std::vector<std::string> SharedSubfolders(const std::vector<std::string>& candidates, const std::string& sub);

// "cannot find what; looked in: a, b, c", in the messages' language (what
// in it too).
std::string NotFoundText(const std::string& what, const std::vector<std::string>& tried);
// The what of NotFoundText for the installed knowledge.
std::string InstalledKnowledgeName();

}  // namespace velmor::frontend
