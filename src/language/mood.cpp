// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/mood.h"

#include <array>
#include <utility>

namespace velmor {

// Works out how one matching line moves the mood. MoodGainOf rates the input alone, and
// UpdateMoodWithGain applies that gain or, within the curse range, a fixed loss instead.
int MoodGainOf(std::string_view input) {
    static constexpr std::array<std::pair<std::string_view, int>, 8> kMoves = {{
        {":*", 3}, {":D", 2}, {":)", 1}, {";)", 1}, {"velmor", 1}, {"ty", 1}, {"heh", 1}, {"hah", 1},
    }};
    // The first entry found decides and gains are not summed: ":D :*" gives 3.
    for (const auto& [text, change] : kMoves) {
        if (input.find(text) != std::string_view::npos) return change;
    }
    return 0;
}

void UpdateMoodWithGain(int gain, long long lineIndex, const SectionIndexes& sections, std::int32_t& mood) {
    // Both bounds are inclusive.
    if (sections.CurseSectionIndex <= lineIndex && lineIndex <= sections.BotQuestionSectionIndex) {
        mood -= 2;
        return;
    }
    mood += gain;
}

void UpdateMood(std::string_view input, long long lineIndex, const SectionIndexes& sections, std::int32_t& mood) {
    UpdateMoodWithGain(MoodGainOf(input), lineIndex, sections, mood);
}

}  // namespace velmor
