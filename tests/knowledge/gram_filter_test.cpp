// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/gram_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "knowledge/dictionary.h"

namespace velmor {
namespace {

bool MayHold(std::string_view input, std::string_view pattern) {
    InputGrams grams;
    grams.Mark(input);
    return grams.MayHold(SampleGrams(pattern));
}

TEST(GramFilter, AnInputHoldingThePatternAlwaysPasses) {
    const struct {
        const char* input;
        const char* pattern;
    } cases[] = {
        {"nie chce spac", "nie chce spac"},
        {"a nie chce spac dzis", "nie chce spac"},
        {"kotekkotek", "kotek"},
        {"abcd", "abcd"},
        {"xabcd", "bcd"},
        {"", ""},
        {"ab", "abc"},  // shorter than a piece: nothing kept, nothing to miss
        {"lubie spiewanie", "anie"},
        {"co\xB1\xEA\xB3 zolw", "\xB1\xEA\xB3 z"},
        {"wczoraj wieczorem bylem z kolegami w kinie na filmie", "kolegami w kinie"},
    };
    for (const auto& c : cases) EXPECT_TRUE(MayHold(c.input, c.pattern)) << c.input << " / " << c.pattern;
}

TEST(GramFilter, AnInputLackingThePatternsEndOrMiddleIsTurnedAway) {
    // These share their first eight bytes: what the anchor looks at.
    EXPECT_FALSE(MayHold("nie chce spac", "nie chce jesc"));
    EXPECT_FALSE(MayHold("nie chce spac", "nie chce spac dzisiaj"));
    EXPECT_FALSE(MayHold("abc", "abcd"));
    EXPECT_FALSE(MayHold("", "abcd"));
    EXPECT_TRUE(MayHold("cokolwiek", "ab"));
}

// The walk keeps the lines of an anchor's bucket that may match and passes
// over the others, yet still meets every keyed line with "?".
TEST(GramFilter, TheWalkLooksOnlyAtLinesWhosePiecesTheInputHolds) {
    std::vector<Text> lines;
    for (int i = 0; i < 200; ++i) lines.push_back("nie chce nic robic " + std::to_string(i) + "=a;");
    lines.push_back("nie chce spac=tak;");
    lines.push_back("nie chce wiedziec?=pytam;");
    lines.push_back("$chce spac=b;");
    const Dictionary dictionary = BuildDictionary(lines).dictionary;
    std::vector<std::size_t> mayMatch;
    std::vector<std::size_t> questions;
    dictionary.Walk(
        "nie chce spac", [] { return true; },
        [&](std::uint32_t id, const DictionaryLine&, bool may) {
            (may ? mayMatch : questions).push_back(dictionary.Position(id));
            return true;
        });
    EXPECT_EQ(mayMatch, (std::vector<std::size_t>{200, 202}));
    EXPECT_EQ(questions, (std::vector<std::size_t>{201}));
}

}  // namespace
}  // namespace velmor
