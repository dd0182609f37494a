// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/spelling.h"

#include <gtest/gtest.h>

#include "knowledge/word_key.h"

namespace velmor {
namespace {

// Windows-1250 bytes of the letters the cases use.
constexpr char e_[] = "\xEA";  // ę
constexpr char a_[] = "\xB9";  // ą
constexpr char z_[] = "\xBF";  // ż
constexpr char s_[] = "\x9C";  // ś
constexpr char c_[] = "\xE6";  // ć

TEST(WithPolishLetters, GivesBackOnlyTheSpellingsFoldingCannotHaveHidden) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"wolisz lato czy zime?", std::string("wolisz lato czy zim") + e_ + "?"},
        {"ludzie sa ciekawi.", std::string("ludzie s") + a_ + " ciekawi."},
        {"zyczliwosc zawsze wraca.", std::string(z_) + "yczliwo" + s_ + c_ + " zawsze wraca."},
        // Words that are Polish as they stand keep their reading: "ze" may be "że" or "ze".
        {"ze mna", std::string("ze mn") + a_},
        // Only whole words: a run with a digit or a letter of the code page is no word of ours.
        {"zime2 zime" + std::string(e_), "zime2 zime" + std::string(e_)},
        {"", ""},
        {"?!  ...", "?!  ..."},
    };
    for (const Case& c : cases) EXPECT_EQ(WithPolishLetters(c.in), c.out) << c.in;
}

// Folding what is shown gives back what the bot keeps, for every word of the
// table: the rest of the turn sees what it saw before.
TEST(WithPolishLetters, FoldsBackToTheTextItWasGiven) {
    const std::string text =
        "co lubisz robic w wolnym czasie? masz jakies zwierzeta? moze jutro bedzie lepiej, sie okaze. "
        "gdzie spedzasz zwykle wakacje? czesc, milo cie widziec :)";
    const std::string shown = WithPolishLetters(text);
    EXPECT_NE(shown, text);
    EXPECT_EQ(FoldWord(shown), text);
}

}  // namespace
}  // namespace velmor
