// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The bot's mood: lowered by every matching line of the curse section; lifted
// out of the hostile range by an apology at the scan's first matching line;
// otherwise raised by the first smiley or friendly word found in the input.
#include <cstdint>
#include <string_view>

#include "knowledge/section_indexes.h"

namespace velmor {

// An apology lifts Mood by kApologyLift, and to kForgivenMood at least: out
// of the range where replies are picked for their hostility.
inline constexpr std::int32_t kApologyLift = 3;
inline constexpr std::int32_t kForgivenMood = -12;

// Whether the normalised input says sorry: "przepraszam", "sorry", "sory",
// "sorki", "wybacz", "nie gniewaj sie", "przesadzilem" or "przesadzilam" as
// whole words, not right after the word "nie" ("nie przesadzilem" is none).
bool HoldsApology(std::string_view input);

// Which matching line of one scan a move is for: an apology counts once a
// turn, at the first; the later ones move Mood by the table alone.
enum class MatchOfScan : unsigned char { First, Later };

// The move of a line that matched input; lineIndex is its place in the
// dictionary. The four-argument form is for the scan's first matching line.
void UpdateMood(std::string_view input, long long lineIndex, const SectionIndexes& sections, std::int32_t& mood,
                MatchOfScan match);
void UpdateMood(std::string_view input, long long lineIndex, const SectionIndexes& sections, std::int32_t& mood);

}  // namespace velmor
