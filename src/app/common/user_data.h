// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The per-user knowledge folder of --user-data: the installed knowledge is
// read-only, so each user talks to, and teaches, a copy of their own.
#include <string>

namespace velmor::frontend {

// $XDG_DATA_HOME/velmor when XDG_DATA_HOME is an absolute path, otherwise
// $HOME/.local/share/velmor; empty when neither can be told.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

// Creates folder (0700, as each folder made on the way) and copies in, from
// installedFolder, each knowledge file it lacks (0600). A file already there
// is never touched, and a copy appears whole or not at all. A folder given
// its dictionary here also gets the record of the files it was copied from
// (see RecordBase). Gives an error text, empty on success. A file missing
// from installedFolder as well is left to the bot's own start-up error.
std::string PrepareUserData(const std::string& folder, const std::string& installedFolder);

// Whether folder holds the two files the bot cannot start without.
bool UserDataComplete(const std::string& folder);

}  // namespace velmor::frontend
