// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "knowledge/key_form.h"

namespace velmor {
namespace {

struct MatchCase {
    const char* key;
    const char* input;
    bool matches;
};

TEST(MatchKey, FiveKeyForms) {
    const MatchCase cases[] = {
        // Plain keys up to three characters match whole words only.
        {"tak", "tak", true}, {"tak", "no tak", true}, {"tak", "tak jest", true}, {"tak", "wiem tak wiem", true},
        {"tak", "takze", false}, {"tak", "nietak", false}, {"tak", "tak,", false},
        // Four or more: a word start.
        {"czesc", "czesc", true}, {"czesc", "no czesc", true}, {"czesc", "czescik", true},
        {"czesc", "hej czescik", true}, {"czesc", "aczesc", false},
        // Dollar and X keys: anywhere; a bare marker never matches.
        {"$bot", "robot", true}, {"$bot", "bot", true}, {"$", "cokolwiek", false}, {"X", "X", false},
        {"Xpogod", "jaka dzis pogoda", true},
        // Keys holding "jak" must begin the line, marker included.
        {"jak sie masz", "jak sie masz?", true}, {"jak sie masz", "jak sie masz dzisiaj", true},
        {"jak sie masz", "a jak sie masz", false}, {"Xjak", "xjak", false}, {"$jak", "a jak", true},
        // Ending keys, with the fallback to the plain rule on the last word.
        {"^anie", "lubie spiewanie", true}, {"^anie", "co anielskiego", true}, {"^ia", "lubie ia", true},
        {"^ia", "o historia", true}, {"^ia", "o iak", false}, {"^", "", true}, {"^", "cokolwiek", true},
        {"tak", "", false},
        // A "?" is an ordinary character.
        {"co robisz?", "co robisz?", true}, {"co robisz?", "a co robisz?", true}, {"co robisz?", "co robisz", false},
        {":)", "czesc :)", true}, {":)", "czesc :) :)", true}, {":)", "a:)", false},
        // Upper-case and Polish letters never meet the normalised input.
        {"Tak", "tak", false}, {"\xBF" "aba", "zaba", false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(MatchKeyText(c.input, c.key), c.matches) << "key '" << c.key << "' input '" << c.input << "'";
    }
}

TEST(MatchKey, TakesTheKeyBeforeTheFirstEquals) {
    EXPECT_TRUE(MatchKey("no tak", "tak=a=b;"));
    EXPECT_FALSE(MatchKey("tak", "taki=tak;"));
}

}  // namespace
}  // namespace velmor
