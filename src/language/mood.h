// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The bot's mood: lowered by every matching line of the curse section, raised
// by the first smiley or friendly word found in the input.
#include <cstdint>
#include <string_view>

#include "knowledge/section_indexes.h"

namespace velmor {

void UpdateMood(std::string_view input, long long lineIndex, const SectionIndexes& sections, std::int32_t& mood);

// What a matching line outside the curse section adds to the mood for input:
// the same for every line of one scan, so a scan works it out once.
int MoodGainOf(std::string_view input);
// UpdateMood with that gain worked out already.
void UpdateMoodWithGain(int gain, long long lineIndex, const SectionIndexes& sections, std::int32_t& mood);

}  // namespace velmor
