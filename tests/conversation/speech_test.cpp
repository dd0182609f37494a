// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/speech.h"

#include <gtest/gtest.h>

#include "support/fake_ports.h"

namespace velmor {
namespace {

using Lines = std::vector<Text>;
using Rig = testing::StageRig;

// Rows often come in pairs that mark the edge of a rule: "niebo" plays Decline but "czy nie" plays
// nothing, and "papa" waves but "pa pa" does not. In "widze przyszlosc :(" the smiley's gesture
// comes first though it is written last. "<puff>" takes the whole line: its ":)" adds no Pleased.
TEST(AnimateLine, GestureRules) {
    struct Case {
        const char* line;
        Lines plays;
    } cases[] = {
        {"", {}},
        {"tak :)", {"Play Pleased", "Play Acknowledge"}},
        {":) :D", {"Play Pleased", "Play Pleased"}},
        {"tak :*", {"Play Acknowledge"}},
        {"Tak", {}},
        {":p", {}},
        {"Nie", {}},
        {"czy nie", {}},
        {"niebo", {"Play Decline"}},
        {"nowy", {"Play Acknowledge"}},
        {"jestes :P", {"Play LookLeft"}},
        {"ty tu", {}},
        {"a ty tu", {"Play GestureDown"}},
        {"hmm...", {"Play Think"}},
        {"ktos umie", {"Play DoMagic1"}},
        {"pa pa", {}},
        {"papa", {"Play Wave"}},
        {"widze przyszlosc :(", {"Play Sad", "Play Search"}},
        {"^_^ :/", {"Play Pleased", "Play Sad"}},
        {"heh", {"Play Pleased", "Wait 3000"}},
        {"<puff> :)",
         {"Play DoMagic1", "Wait 6000", "Dialog Zaczarowane okienko Velmora :D", "Wait 3000", "Play Greet",
          "Wait 5000"}},
    };
    for (const Case& c : cases) {
        // A new rig for each row, so no request of an earlier line is left in the recorder. The
        // lists are compared whole, so an extra or reordered request fails too.
        Rig rig;
        AnimateLine(rig.stage, rig.controls, c.line);
        EXPECT_EQ(rig.recorder.Take(), c.plays) << c.line;
    }
}

// The empty line is no exception of the same kind: it still sends a Speak request, with nothing
// after the volume tag. Both lines reach the log with the name in front.
TEST(SayReply, LinesBeginningWithAColonAreNotSpoken) {
    Rig rig;
    SayReply(rig.stage, rig.controls, "Velmor", ":)");
    SayReply(rig.stage, rig.controls, "Velmor", "");
    EXPECT_EQ(rig.controls.log, (Lines{"Velmor: :)", "Velmor: "}));
    EXPECT_EQ(rig.recorder.Take(), (Lines{"Play Pleased", "Speak \\Vol=1\\"}));
}

TEST(SayLine, LogsWithTheBotsNameAndSpeaksEveryLineWithoutActingItOut) {
    Rig rig;
    SayLine(rig.stage, rig.controls, "Velmor", ":) hej");
    EXPECT_EQ(rig.controls.log, (Lines{"Velmor: :) hej"}));
    EXPECT_EQ(rig.recorder.Take(), (Lines{"Speak \\Vol=1\\:) hej"}));
}

}  // namespace
}  // namespace velmor
