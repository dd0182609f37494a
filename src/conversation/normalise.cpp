// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/normalise.h"

#include "language/pronouns.h"
#include "text/case_fold.h"
#include "text/polish_letters.h"

namespace velmor {

Text NormaliseLine(const Text& rawInput) {
    Text input = rawInput;
    LowerAscii(input);
    FoldPolishText(input);
    // Only the first colon is moved: "hej:)" becomes "hej :)". LearnedReplyForm must do the same,
    // or the two forms would no longer agree after folding.
    if (const std::size_t colon = input.find(':'); colon != Text::npos) input.insert(colon, " ");
    return input;
}

Text LearnedReplyForm(const Text& rawInput) {
    Text reply = rawInput;
    LowerAscii(reply);
    for (char& c : reply) {
        const auto byte = static_cast<unsigned char>(c);
        // A byte that folding changes is a Polish letter; it is lower-cased but keeps its mark.
        // Other bytes stay as LowerAscii left them.
        if (FoldPolishLetter(byte) != byte) c = static_cast<char>(FoldCase(byte));
    }
    if (const std::size_t colon = reply.find(':'); colon != Text::npos) reply.insert(colon, " ");
    return reply;
}

}  // namespace velmor
