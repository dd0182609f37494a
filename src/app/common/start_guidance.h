// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A bot started where its knowledge is not (velmor typed in a terminal in an
// ordinary folder) would fail on its first file after taking the folder,
// leaving a lock behind and saying only which file it missed. Looked at
// before anything is touched, the start fails with the open error the
// knowledge would have given, followed by the folder looked in and what to
// do, in the user's language.
#include <string>

#include "app/common/data_folder.h"
#include "app/common/help_language.h"

namespace velmor::frontend {

// Empty when the folder chosen holds generate.ai and dict.ai, or when the
// choice is the user's copy (made at the start) or a folder that cannot be
// used (the start says so itself). Otherwise "Cannot open file NAME." for
// the first missing file, in the order the start reads them (the line the
// start would have failed with), and on a line of its own the advice.
std::string MissingKnowledge(const DataFolderChoice& choice, const EnvironmentLookup& lookup = {});

}  // namespace velmor::frontend
