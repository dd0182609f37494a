// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Where a character file the bot asks for ("velmor.acs") is looked for, the
// same in every agent: in each of folders, in order (the knowledge folder
// first, then the installed characters). Only a bare file name is looked up;
// a name with a folder in it, "." or ".." leads nowhere, so a character can
// never be read from outside those folders.
#include <filesystem>
#include <string_view>
#include <vector>

namespace velmor {

// Whether file is a name that is looked up.
bool IsCharacterFileName(std::string_view file);

// folder/file for each of folders (an empty folder is the current one);
// none when file is not a name that is looked up.
std::vector<std::filesystem::path> CharacterFileCandidates(std::string_view file,
                                                           const std::vector<std::filesystem::path>& folders);

}  // namespace velmor
