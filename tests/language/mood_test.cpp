// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The apology: it lifts the mood out of the hostile range at the scan's first
// matching line, never in the curse section, never for "nie" in front of it.
#include <gtest/gtest.h>

#include "conversation/normalise.h"
#include "language/mood.h"
#include "text/utf8.h"

namespace velmor {
namespace {

// Curse section from line 3 to line 6.
const SectionIndexes kSections{10, 3, 6, 1};
constexpr long long kOrdinaryLine = 8;
constexpr long long kCurseLine = 4;

// Each form as typed, with and without Polish letters and capitals.
const char* const kApologies[] = {
    "przepraszam",
    "Przepraszam!",
    "przepraszam cię",
    "przepraszam cie",
    "PRZEPRASZAM CIĘ",
    "sorry",
    "dobra sorry, serio",
    "sory",
    "sorki",
    "no sorki :(",
    "wybacz",
    "wybacz mi",
    "Wybacz mi, proszę",
    "nie gniewaj się",
    "nie gniewaj sie na mnie",
    "NIE GNIEWAJ SIĘ",
    "przesadziłem",
    "przesadzilem",
    "przesadziłam",
    "przesadzilam",
    "Przesadziłam.",
    "ok, przesadziłem, sorry",
};

TEST(Apology, EachFormLiftsTheMoodOutOfTheHostileRange) {
    for (const char* typed : kApologies) {
        const Text input = NormaliseLine(FromUtf8(typed));
        EXPECT_TRUE(HoldsApology(input)) << typed;
        struct Case {
            std::int32_t before, after;
        } cases[] = {{-20, -12}, {-100, -12}, {-13, -10}, {-12, -9}, {5, 8}, {40, 43}};
        for (const Case& c : cases) {
            std::int32_t mood = c.before;
            UpdateMood(input, kOrdinaryLine, kSections, mood);
            EXPECT_EQ(mood, c.after) << typed << " at " << c.before;
        }
    }
}

TEST(Apology, OnlyWholeWordsAndNotTakenBack) {
    struct Case {
        const char* typed;
        int change;  // at Mood 0: +3 for an apology, otherwise the table's move
    } cases[] = {
        {"nie przepraszam", 0},  // taken back
        {"wcale nie przesadzilem", 0},
        {"nie sorry", 0},
        {"nie, przepraszam", 3},  // a comma: an apology after all
        {"nie przepraszam... no dobra, przepraszam", 3},
        {"znie przepraszam", 3},  // "znie" is no "nie"
        {"sorryyy", 0},           // no whole word
        {"wybaczam ci", 0},
        {"wybaczcie", 0},
        {"przesadzil", 0},
        {"sorki :)", 3},  // the apology comes before the table: +3, not +3 and +1
        {"przepraszam ty", 3},
        {"nie gniewasz sie", 0},
        {"gniewaj sie", 0},
        {"ty :)", 1},  // no apology: the table as before
    };
    for (const Case& c : cases) {
        const Text input = NormaliseLine(FromUtf8(c.typed));
        std::int32_t mood = 0;
        UpdateMood(input, kOrdinaryLine, kSections, mood);
        EXPECT_EQ(mood, c.change) << c.typed;
    }
}

TEST(Apology, ACurseLineStillLowersAndALaterLineOfTheScanMovesByTheTable) {
    // An apology with an insult in it is no apology.
    std::int32_t mood = -20;
    UpdateMood("przepraszam ty idioto", kCurseLine, kSections, mood);
    EXPECT_EQ(mood, -22);
    // A curse line first uses up the turn's apology: a later line moves by the table ("ty": +1).
    mood = -20;
    UpdateMood("przepraszam ty idioto", kCurseLine, kSections, mood, MatchOfScan::First);
    UpdateMood("przepraszam ty idioto", kOrdinaryLine, kSections, mood, MatchOfScan::Later);
    EXPECT_EQ(mood, -21);
    // Once a turn: two matching lines of one scan lift it once, then the table.
    mood = -20;
    UpdateMood("sorry :)", kOrdinaryLine, kSections, mood, MatchOfScan::First);
    UpdateMood("sorry :)", kOrdinaryLine, kSections, mood, MatchOfScan::Later);
    EXPECT_EQ(mood, -11);
    // Without an apology the later lines move as the first.
    mood = 0;
    UpdateMood("heh", kOrdinaryLine, kSections, mood, MatchOfScan::Later);
    EXPECT_EQ(mood, 1);
}

}  // namespace
}  // namespace velmor
