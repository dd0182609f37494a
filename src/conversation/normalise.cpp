// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/normalise.h"

#include "language/pronouns.h"
#include "text/case_fold.h"

namespace velmor {

// Works on a copy, lower-casing before folding; the colon step then turns "hej:)" into "hej :)",
// and later colons stay untouched.
Text NormaliseLine(const Text& rawInput) {
    Text input = rawInput;
    LowerAscii(input);
    FoldPolishText(input);
    if (const std::size_t colon = input.find(':'); colon != Text::npos) input.insert(colon, " ");
    return input;
}

}  // namespace velmor
