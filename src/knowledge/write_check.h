// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Whether the close will be able to write: the knowledge folder, and each of
// the files it replaces that already exists (followed through a symbolic
// link to the file it names). Asked once at the start, so that a user whose
// learning cannot be saved hears of it before talking, not at the close.
#include <filesystem>
#include <string>
#include <vector>

namespace velmor {

struct WriteProblem {
    bool folder = false;  // the folder itself: no file can be made there
    std::string text;     // what is wrong, for the user; empty when nothing
};

// names are files of folder ("" for the current one), and are named so.
WriteProblem CheckWritable(const std::filesystem::path& folder, const std::vector<std::string>& names);

}  // namespace velmor
