// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/mood.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/case_fold.h"
#include "text/whole_words.h"

namespace velmor {
namespace {

// Folded, as the input is; "przepraszam cie" and "wybacz mi" hold their first word.
constexpr std::array<std::string_view, 8> kApologies = {
    "przepraszam", "sorry", "sory", "sorki", "wybacz", "nie gniewaj sie", "przesadzilem", "przesadzilam",
};

// "nie " right before at, itself a whole word: "nie przepraszam" takes the
// apology back, while "nie, przepraszam" makes one.
bool AfterNie(std::string_view input, std::size_t at) {
    constexpr std::string_view kNie = "nie ";
    // The length test keeps the subtraction from wrapping below zero. In "nie przepraszam" at is 4
    // and start is 0, so it is negated; in "nie, przepraszam" the four bytes before are "ie, ", so
    // it is not.
    if (at < kNie.size() || input.substr(at - kNie.size(), kNie.size()) != kNie) return false;
    const std::size_t start = at - kNie.size();
    return start == 0 || !IsLetterOrDigit(static_cast<unsigned char>(input[start - 1]));
}

int TableGainOf(std::string_view input) {
    static constexpr std::array<std::pair<std::string_view, int>, 8> kMoves = {{
        {":*", 3},
        {":D", 2},
        {":)", 1},
        {";)", 1},
        {"velmor", 1},
        {"ty", 1},
        {"heh", 1},
        {"hah", 1},
    }};
    // The order of the table decides, not the order in the input: ":) :*" gives 3. The texts are
    // found inside longer words too, so "tylko" gives 1 through "ty".
    for (const auto& [text, change] : kMoves) {
        if (input.find(text) != std::string_view::npos) return change;
    }
    return 0;
}

}  // namespace

bool HoldsApology(std::string_view input) {
    for (const std::string_view apology : kApologies) {
        // A negated apology does not end the search: "nie przepraszam, przepraszam" still counts
        // through its second word.
        for (std::size_t at = FindWholeWords(input, apology); at != std::string_view::npos;
             at = FindWholeWords(input, apology, at + 1)) {
            if (!AfterNie(input, at)) return true;
        }
    }
    return false;
}

void UpdateMood(std::string_view input, long long lineIndex, const SectionIndexes& sections, std::int32_t& mood,
                MatchOfScan match) {
    // Both bounds are inclusive, and the return means that an apology or smiley in the same input
    // earns nothing on such a line.
    if (sections.CurseSectionIndex <= lineIndex && lineIndex <= sections.BotQuestionSectionIndex) {
        mood -= 2;
        return;
    }
    if (match == MatchOfScan::First && HoldsApology(input)) {
        // From -20 the lift gives -17, so the floor raises it to -12; from -14 it gives -11, which
        // stands.
        mood = std::max(mood + kApologyLift, kForgivenMood);
        return;
    }
    mood += TableGainOf(input);
}

void UpdateMood(std::string_view input, long long lineIndex, const SectionIndexes& sections, std::int32_t& mood) {
    UpdateMood(input, lineIndex, sections, mood, MatchOfScan::First);
}

}  // namespace velmor
