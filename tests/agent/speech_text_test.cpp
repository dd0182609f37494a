// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Lines as characters show them: tags out, one alternative in, Polish kept.
#include <gtest/gtest.h>

#include <deque>

#include "agent/speech_text.h"
#include "agent_harness.h"

namespace velmor::agent {
namespace {

using testing::Cp1250;

// One line through PrepareSpeech. Alternatives are parted by bars and counted from 0, so a draw of
// 2 from "Raz|Dwa|Trzy" gives "Trzy".
struct SpeechCase {
    const char* line;  // UTF-8 here, Windows-1250 to the code
    std::deque<int> draws;
    const char* shown;
    // -1 stands for a picked alternative without a Vol tag. The tag of a dropped one does not
    // count: draw 1 of the Raz/Dwa pair gives 80, draw 0 gives 1. Huge numbers are held at
    // 1000000.
    int volume;
    int ranges;  // the size of the one draw asked for, 0 for none
};

TEST(SpeechTextTest, TakesTagsOutAndPicksOneAlternative) {
    const SpeechCase cases[] = {
        {"\\Vol=1\\Cześć! Jak się masz?", {}, "Cześć! Jak się masz?", 1, 0},
        {"Raz|Dwa|Trzy", {2}, "Trzy", -1, 3},
        {"Raz|Dwa|Trzy", {0}, "Raz", -1, 3},
        {"\\Vol=1\\Raz|\\Vol=80\\Dwa", {1}, "Dwa", 80, 2},
        {"\\Vol=1\\Raz|\\Vol=80\\Dwa", {0}, "Raz", 1, 2},
        {"\\Emp\\Hej   tam\\Pau=300\\ ty", {}, "Hej tam ty", -1, 0},
        {"\\vol=40\\Cicho", {}, "Cicho", 40, 0},
        {"\\Vol=99999999999\\Głośno", {}, "Głośno", 1000000, 0},
        {"Ukośnik \\ sam", {}, "Ukośnik sam", -1, 0},
        {"\\Vol=1\\", {}, "", 1, 0},
        {"Coś|", {1}, "", -1, 2},
        {"Zażółć gęślą jaźń", {}, "Zażółć gęślą jaźń", -1, 0},
    };
    for (const SpeechCase& c : cases) {
        testing::HarnessRandom draw;
        draw.draws = c.draws;
        const SpeechLine line = PrepareSpeech(Cp1250(c.line), &draw);
        EXPECT_EQ(line.text, QString::fromUtf8(c.shown)) << c.line;
        EXPECT_EQ(line.volume, c.volume) << c.line;
        // Emptiness goes by the text: a lone Vol tag sets the volume to 1 and still leaves an
        // empty line.
        EXPECT_EQ(line.IsEmpty(), QString::fromUtf8(c.shown).isEmpty()) << c.line;
        EXPECT_EQ(draw.ranges, c.ranges ? std::vector<int>{c.ranges} : std::vector<int>{}) << c.line;
    }
}

TEST(SpeechTextTest, WordsAppearWithTheSpacesBetweenThem) {
    // Without a bar nothing is drawn, so a null source will do.
    const SpeechLine line = PrepareSpeech(Cp1250("Dzień  dobry, panie"), nullptr);
    EXPECT_EQ(line.words, (QStringList{"Dzień", "dobry,", "panie"}));
    // Letters are counted, not bytes, and the double space counts once: 5, then 5 + 1 + 6 = 12,
    // then 12 + 1 + 5 = 18. A count past the last word gives the full length.
    const int cases[][2] = {{0, 0}, {1, 5}, {2, 12}, {3, 18}, {9, 18}};
    for (const auto& [words, length] : cases) EXPECT_EQ(VisibleLength(line, words), length) << words;
}

}  // namespace
}  // namespace velmor::agent
