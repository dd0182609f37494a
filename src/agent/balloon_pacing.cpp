// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/balloon_pacing.h"

#include <algorithm>

namespace velmor::agent {

// Adds up word delays and page holds into a list of times, which WordsShownAt needs in rising
// order to count the words due at a given moment.
std::vector<std::int64_t> WordTimes(const SpeechLine& line, int wordMs, int pageHoldMs,
                                    const std::function<int(int)>& pageOf) {
    std::vector<std::int64_t> times;
    times.reserve(static_cast<std::size_t>(line.words.size()));
    std::int64_t at = 0;
    int page = 0;
    int chars = 0;   // shown once this word has appeared, as VisibleLength counts
    for (int i = 0; i < static_cast<int>(line.words.size()); ++i) {
        chars += static_cast<int>(line.words[i].size()) + (i > 0 ? 1 : 0);
        if (i > 0) {
            at += wordMs;
            const int now = pageOf(chars);
            // With wordMs 200 and pageHoldMs 2500, a third word that opens a new page comes at 200
            // + 200 + 2500 = 2900.
            if (now != page) at += pageHoldMs;
            page = now;
        }
        times.push_back(at);
    }
    return times;
}

int WordsShownAt(const std::vector<std::int64_t>& times, std::int64_t elapsed) {
    // A word due exactly at elapsed counts as shown.
    const auto shown = std::upper_bound(times.begin(), times.end(), elapsed);
    return std::max(1, static_cast<int>(shown - times.begin()));
}

}  // namespace velmor::agent
