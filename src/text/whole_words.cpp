// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "text/whole_words.h"

#include "text/case_fold.h"

namespace velmor {

std::size_t FindWholeWords(std::string_view text, std::string_view phrase, std::size_t from) {
    if (phrase.empty()) return std::string_view::npos;
    // After a rejected match the search resumes one byte on, so overlapping occurrences are tried
    // too. For "nie" in "niech nie", offset 0 fails on the "c" and offset 6 is returned.
    for (std::size_t at = text.find(phrase, from); at != std::string_view::npos; at = text.find(phrase, at + 1)) {
        const std::size_t end = at + phrase.size();
        // This looks at the real preceding byte even when it lies before from, so starting a
        // search mid-word doesn't create a word boundary.
        const bool startsWord = at == 0 || !IsLetterOrDigit(static_cast<unsigned char>(text[at - 1]));
        const bool endsWord = end == text.size() || !IsLetterOrDigit(static_cast<unsigned char>(text[end]));
        if (startsWord && endsWord) return at;
    }
    return std::string_view::npos;
}

bool HasWholeWords(std::string_view text, std::string_view phrase) {
    return FindWholeWords(text, phrase) != std::string_view::npos;
}

}  // namespace velmor
