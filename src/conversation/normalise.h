// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The line every test of a turn looks at: A to Z lower-cased, Polish letters
// folded, and one space in front of the first ":" so a smiley stands apart.
#include "text/text.h"

namespace velmor {

Text NormaliseLine(const Text& rawInput);

// The line as it is learned as a reply: the same, but with its Polish
// letters kept (lower-cased), so folding them gives NormaliseLine's text.
Text LearnedReplyForm(const Text& rawInput);

}  // namespace velmor
