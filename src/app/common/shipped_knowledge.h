// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The shipped dictionary, which what the bot learned is told apart from
// (see LearnedKnowledge): the one in a folder the user names, or else the
// one the user's copy was made from, or else the installed knowledge, or
// else, for a build that was never installed, the dictionary of the sources
// it was built from.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text/text.h"

namespace velmor::frontend {

struct ShippedDictionary {
    std::string path;                // empty when none was found
    std::vector<std::string> tried;  // every folder looked in, in order
};

// folder: the one the user named, searched alone; nullopt: the usual places.
ShippedDictionary FindShippedDictionary(const std::optional<std::string>& folder);

// The dictionary what was learned in dataFolder is told apart from: the one
// in the folder the user named; else the record of what the folder's copy
// was made from (see RecordBase); else the installed one.
ShippedDictionary FindComparedDictionary(const std::filesystem::path& dataFolder,
                                         const std::optional<std::string>& folder);

// The lines of the shipped dictionary; nullopt when there is none, or it
// cannot be read (a comparison then counts only what is learned from now on).
std::optional<std::vector<Text>> ReadShippedDictionary(const ShippedDictionary& shipped);

}  // namespace velmor::frontend
