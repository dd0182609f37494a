// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/name_dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/fake_ports.h"

namespace velmor {
namespace {

using Lines = std::vector<Text>;

// The answer to the name question over a conversation built here: the names
// file's verdict is given, so no file is read.
TEST(AnswerName, EachOutcomeSaysAndSetsWhatItShould) {
    const Text female = "Widze ze jestes kobieta, cieszy mnie to bardzo, lubie rozmawiac z kobietami :)";
    // The file's verdict as plain values: a std::string member here draws a
    // false "may be used uninitialized" from the optimiser.
    struct Verdict {
        bool found;
        const char* name;
    };
    struct Case {
        const char* input;
        Verdict known;
        int draw;
        bool goesOn;
        Lines log;
        Text userName;
        bool userIsFemale;
        bool awaiting;
        bool settled;
    } cases[] = {
        {"ola", {true, "ola"}, 0, false, {"Velmor: ola to bardzo ladne imie :D", female, ""}, "ola", true, false, true},
        {"jestem kuba a ty",
         {true, "kuba"},
         1,
         false,
         {"Velmor: hmm kuba tak znam takie imie", "Velmor: ja jestem Velmor", ""},
         "kuba",
         false,
         false,
         true},
        {"nie", {}, 0, true, {}, "nie", false, false, true},
        {"zbyszko", {}, 2, false, {"Velmor: masz nietypowe imie", ""}, "zbyszko", false, false, true},
        {"mam na imie zbyszko",
         {},
         4,
         false,
         {"Velmor: chyba cos nie tak z tym imieniem", ""},
         Text(kInitialUserName),
         false,
         false,
         false},
        {"a jak ty masz na imie",
         {},
         0,
         false,
         {"Velmor: ja jestem Velmor"},
         Text(kInitialUserName),
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        testing::StageRig rig;
        testing::QueuedRandom random;
        random.Push({static_cast<std::uint64_t>(c.draw)});
        ConversationState state;
        state.AwaitingName = true;
        state.FallbackUsed = true;
        EXPECT_EQ(AnswerName(state, random, rig.controls, rig.stage, c.input,
                             KnownName{c.known.found, c.known.name ? c.known.name : ""}),
                  c.goesOn)
            << c.input;
        EXPECT_EQ(rig.controls.log, c.log) << c.input;
        EXPECT_EQ(state.UserName, c.userName) << c.input;
        EXPECT_EQ(state.UserIsFemale, c.userIsFemale) << c.input;
        EXPECT_EQ(state.AwaitingName, c.awaiting) << c.input;
        EXPECT_EQ(state.NameSettled, c.settled) << c.input;
    }
}

// An answer without a known name that declines, or asks a question back, is
// no name: the question is dropped, to come back after the next stock reply.
TEST(AnswerName, ADeclineIsNoNameAndNoRefusalForGood) {
    const Text refusal = "Velmor: dobrze, nie musisz m\xF3wi\xE6";
    struct Case {
        const char* input;  // normalised, as the turn passes it
        Text said;          // "" when the line is read as before
    } declines[] = {
        {"nie powiem", refusal},
        {"nie powiem ci", refusal},
        {"a co cie to", refusal},
        {"a co cie to obchodzi", refusal},
        {"nie chce", refusal},
        {"nie chce ci mowic.", refusal},
        {"nie twoja sprawa", refusal},
        {"to tajemnica", refusal},
        {"tajemnica", refusal},  // one word, yet no name
        {"a co cie to?", refusal},
        {"a ty?", "Velmor: ja jestem Velmor"},
        {"a jak ty masz na imie?", "Velmor: ja jestem Velmor"},
        {"dlaczego?", "Velmor: ja jestem Velmor"},
        {"zbyszek?", "Velmor: ja jestem Velmor"},
    };
    for (const Case& c : declines) {
        testing::StageRig rig;
        testing::QueuedRandom random;
        ConversationState state;
        state.AwaitingName = true;
        state.FallbackUsed = true;
        EXPECT_FALSE(AnswerName(state, random, rig.controls, rig.stage, c.input, KnownName{false, ""})) << c.input;
        EXPECT_EQ(rig.controls.log, (Lines{c.said, ""})) << c.input;
        EXPECT_EQ(random.TakeRanges(), std::vector<int>{}) << c.input;
        EXPECT_EQ(state.UserName, kInitialUserName) << c.input;
        EXPECT_FALSE(state.AwaitingName) << c.input;
        EXPECT_FALSE(state.NameSettled) << c.input;
        EXPECT_FALSE(state.FallbackUsed) << c.input;
        const Lines requests = rig.recorder.Take();
        EXPECT_EQ(std::count(requests.begin(), requests.end(), "Play Acknowledge"), c.said == refusal ? 1 : 0)
            << c.input;
    }
    // A known name wins over a question mark; "nie" alone and "nie wiem" refuse for good.
    struct Kept {
        const char* input;
        bool found;
        bool goesOn;
        bool settled;
    } kept[] = {{"ola, a ty?", true, false, true},
                {"nie", false, true, true},
                {"nie wiem", false, true, true},
                {"nie chcesz wiedziec", false, true, true}};
    for (const Kept& k : kept) {
        testing::StageRig rig;
        testing::QueuedRandom random;
        ConversationState state;
        state.AwaitingName = true;
        EXPECT_EQ(AnswerName(state, random, rig.controls, rig.stage, k.input, KnownName{k.found, k.found ? "ola" : ""}),
                  k.goesOn)
            << k.input;
        EXPECT_EQ(state.NameSettled, k.settled) << k.input;
    }
}

TEST(AskName, AsksOnceAndAwaitsTheAnswer) {
    testing::StageRig rig;
    testing::QueuedRandom random;
    // With this draw the question is "przedstaw sie"; another value may give another wording, so
    // change both together.
    random.Push({3});
    ConversationState state;
    AskName(state, random, rig.controls, rig.stage);
    EXPECT_EQ(rig.controls.log, (Lines{"Velmor: przedstaw sie", ""}));
    EXPECT_EQ(rig.recorder.Take(), (Lines{"Play GetAttention"}));
    EXPECT_TRUE(state.AwaitingName);
    // The input box is cleared exactly once, ready for the answer.
    EXPECT_EQ(rig.controls.inputClears, 1);
}

}  // namespace
}  // namespace velmor
