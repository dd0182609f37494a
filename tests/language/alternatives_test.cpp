// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "language/alternatives.h"
#include "language/mood.h"
#include "language/random.h"

namespace velmor {
namespace {

// Pins how a semicolon-separated reply list is counted, indexed and cut, and how mood both steers
// the choice and is moved by a line of input. The count sets the range of the draw, which can give
// an index one past the last item; extraction turns that into the last terminated one. Draws are
// scripted, so the ranges asked for are checked along with the results.
TEST(Alternatives, CountSeparatorsIgnoresTheLastCharacterAndIsAtLeastOne) {
    EXPECT_EQ(CountSeparators("a;b;c;", ';'), 2);
    EXPECT_EQ(CountSeparators("a;b;c", ';'), 2);
    EXPECT_EQ(CountSeparators("a;", ';'), 1);
    EXPECT_EQ(CountSeparators("", ';'), 1);
}

TEST(Alternatives, ExtractWalksTheList) {
    struct Case {
        const char* list;
        int index;
        const char* expected;
    } cases[] = {
        {"a;b;c;", 1, "a"}, {"a;b;c;", 3, "c"}, {"a;b;c;", 4, "c"},  // past the end: the last terminated one
        {"a;", 2, "a"},     {"a;b;c", 3, ""},   {"a;b;c", 9, ""},    // an unterminated tail yields nothing
        {"a;;b;", 2, ""},   {"tail", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractAlternative(c.list, c.index).value(), c.expected) << c.list << " @" << c.index;
    }
    // An empty list has no value at all, while an unterminated item gives a value that is empty.
    EXPECT_FALSE(ExtractAlternative("", 1).has_value());
}

TEST(Alternatives, RandomIndexDrawsOverSeparatorsPlusOne) {
    ScriptedRandom random({2, 0, 5});
    EXPECT_EQ(RandomAlternativeIndex("a;b;c;", random), 3);
    EXPECT_EQ(RandomAlternativeIndex("a;", random), 1);
    EXPECT_EQ(RandomAlternativeIndex("", random), 2);  // [0, 2) for the empty list too
    EXPECT_EQ(random.Ranges(), (std::vector<int>{3, 2, 2}));
}

TEST(Alternatives, MoodPicksAffectionateOrHostileAlternatives) {
    // The expected index is a position in the whole list, not among the qualifying items: in the
    // second row items 2 and 3 qualify, so the range is 2 and draw 1 gives index 3.
    struct Case {
        int mood;
        const char* list;
        int draw;
        int expected;
        std::vector<int> ranges;
    } cases[] = {
        {30, "Ty tez :P;Lubie Cie :*;", 0, 2, {1}},
        {30, "a;{im_u} jest super;ciebie lubie;", 1, 3, {2}},
        {-13, "a co Cie to obchodzi?;hej :);", 0, 1, {1}},
        {-13, "hej :);super;", 1, 2, {2}},  // nothing qualifies: the ordinary draw over the whole list
        {30, "Ty;tail Ty", 0, 1, {1}},      // a tail is never examined
    };
    for (const Case& c : cases) {
        ScriptedRandom random({static_cast<std::uint64_t>(c.draw)});
        EXPECT_EQ(ChooseAlternative(c.list, c.mood, random), c.expected) << c.list;
        EXPECT_EQ(random.Ranges(), c.ranges) << c.list;
    }
}

TEST(Mood, CurseSectionLowersOtherwiseTheFirstFriendlyTextRaises) {
    const SectionIndexes sections{10, 3, 6, 1};
    struct Case {
        const char* input;
        long long line;
        int change;
    } cases[] = {
        {"heh :*", 1, 3}, {"tydzien", 1, 1}, {":d", 1, 0},  {":D", 1, 2},  {";)", 8, 1},
        {"velmor", 0, 1}, {":*", 3, -2},     {":*", 6, -2}, {"nic", 7, 0}, {"hah", 2, 1},
    };
    for (const Case& c : cases) {
        std::int32_t mood = 5;
        UpdateMood(c.input, c.line, sections, mood);
        EXPECT_EQ(mood, 5 + c.change) << c.input << " @" << c.line;
    }
    // Without "//Przeklenstwa" every line up to "//Pytania komputera" curses;
    // without the latter none does.
    std::int32_t mood = 0;
    UpdateMood("nic", 0, SectionIndexes{-1, -1, 4, 0}, mood);
    EXPECT_EQ(mood, -2);
    // The mood carries over from the call above: -2 plus 1 for "ty" is -1.
    UpdateMood("ty", 0, SectionIndexes{-1, 0, -1, 0}, mood);
    EXPECT_EQ(mood, -1);
}

}  // namespace
}  // namespace velmor
