// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/pronouns.h"

#include <vector>

namespace velmor {

// The passes are simulated on the original text. A replacement hides its span
// behind "*" characters, which no form contains, so no occurrence can appear
// that was not in the original text: each entry's next pick is its first
// original occurrence that no earlier replacement has touched. That keeps the
// swap linear in the length of the text, with the same result.
void SwapPronouns(Text& text) {
    const std::size_t n = text.size();
    if (n == 0) return;
    std::vector<char> masked(n, 0);
    struct Cursor {
        std::size_t next = 0;  // where the search for this entry resumes
    };
    std::array<Cursor, PronounSwapTable.size()> cursors{};
    struct Replacement {
        std::size_t at;
        std::size_t entry;
    };
    std::vector<Replacement> done;

    auto firstSurviving = [&](std::size_t entry) -> std::size_t {
        const std::string_view from = PronounSwapTable[entry].from;
        std::size_t from_at = cursors[entry].next;
        while (true) {
            const std::size_t at = text.find(from, from_at);
            if (at == Text::npos) {
                cursors[entry].next = n;
                return Text::npos;
            }
            bool clean = true;
            for (std::size_t k = 0; k < from.size(); ++k) {
                if (masked[at + k]) {
                    clean = false;
                    break;
                }
            }
            if (clean) {
                cursors[entry].next = at;
                return at;
            }
            from_at = at + 1;
        }
    };

    bool replaced = true;
    while (replaced) {
        replaced = false;
        for (std::size_t e = 0; e < PronounSwapTable.size(); ++e) {
            const std::size_t at = firstSurviving(e);
            if (at == Text::npos) continue;
            const std::size_t len = PronounSwapTable[e].from.size();
            for (std::size_t k = 0; k < len; ++k) masked[at + k] = 1;
            done.push_back({at, e});
            replaced = true;
        }
    }
    if (done.empty()) return;

    std::vector<int> entryAt(n, -1);
    for (const Replacement& r : done) entryAt[r.at] = static_cast<int>(r.entry);
    Text result;
    result.reserve(n + n / 2);
    for (std::size_t i = 0; i < n;) {
        if (entryAt[i] >= 0) {
            const PronounSwap& swap = PronounSwapTable[static_cast<std::size_t>(entryAt[i])];
            result += swap.to;
            i += swap.from.size();
        } else {
            result += text[i];
            ++i;
        }
    }
    text = std::move(result);
}

}  // namespace velmor
