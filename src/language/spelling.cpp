// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/spelling.h"

#include <algorithm>
#include <iterator>

#include "text/case_fold.h"

namespace velmor {
namespace {

struct Spelling {
    std::string_view folded;
    std::string_view spelled;
};

// Sorted by the folded word.
constexpr Spelling kSpellings[] = {
#include "language/spelling_table.inc"
};

bool IsWordByte(char c) { return IsLetterOrDigit(static_cast<unsigned char>(c)); }

std::string_view SpellingOf(std::string_view word) {
    const auto found = std::lower_bound(std::begin(kSpellings), std::end(kSpellings), word,
                                        [](const Spelling& s, std::string_view w) { return s.folded < w; });
    return found != std::end(kSpellings) && found->folded == word ? found->spelled : word;
}

}  // namespace

Text WithPolishLetters(std::string_view text) {
    Text out;
    out.reserve(text.size() + 8);
    std::size_t p = 0;
    while (p < text.size()) {
        if (!IsWordByte(text[p])) {
            out += text[p++];
            continue;
        }
        // A word: a run of letters and digits of the code page.
        std::size_t q = p;
        while (q < text.size() && IsWordByte(text[q])) ++q;
        out += SpellingOf(text.substr(p, q - p));
        p = q;
    }
    return out;
}

}  // namespace velmor
