// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The line every test of a turn looks at: A to Z lower-cased, Polish letters
// folded, and one space in front of the first ":" so a smiley stands apart.
#include "text/text.h"

namespace velmor {

Text NormaliseLine(const Text& rawInput);

}  // namespace velmor
