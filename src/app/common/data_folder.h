// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The folder the knowledge files are read from and saved to: the current
// one, --data-dir, or the user's own copy with --user-data. Both front ends
// enter it the same way.
#include <optional>
#include <string>

namespace velmor::frontend {

struct DataFolderChoice {
    std::optional<std::string> dataDir;
    bool userData = false;
};

// Moves into the chosen folder, preparing the user's copy first. Gives an
// error text for the user, empty on success.
std::string EnterDataFolder(const DataFolderChoice& choice);

// The error when both --data-dir and --user-data were given, empty otherwise.
std::string CheckDataFolderChoice(const DataFolderChoice& choice);

}  // namespace velmor::frontend
