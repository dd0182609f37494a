// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Whether the close will be able to write: the knowledge folder, and each of
// the files it replaces that already exists (followed through a symbolic
// link to the file it names where the file's rule allows; a link it may not
// follow, or a folder other users can write to, will not be saved into). Asked once at the start, so that a user whose
// learning cannot be saved hears of it before talking, not at the close.
#include <filesystem>
#include <string>
#include <vector>

#include "knowledge/named_file.h"

namespace velmor {

struct WriteProblem {
    bool folder = false;  // the folder itself: no file can be made there
    std::string text;     // what is wrong, for the user; empty when nothing
};

// files are files of folder ("" for the current one), checked in order.
WriteProblem CheckWritable(const std::filesystem::path& folder, const std::vector<NamedFile>& files);

}  // namespace velmor
