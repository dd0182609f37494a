// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Swapping the character for another one while the bot runs.
#include "character/characters.h"
#include "character/stage.h"

namespace velmor {

// The disappearing act, then the character of the chooser's row index (none
// for an index outside the rows) brought in at 850, 500. Blocks for 8000 ms.
void CBCharChange(Stage& stage, int index);

}  // namespace velmor
