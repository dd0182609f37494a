// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/name_dialogue.h"

#include <gtest/gtest.h>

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
    // One word is taken as the name even when the file does not know it ("zbyszko"). The same name
    // inside an unknown sentence is not: the initial name stays and nothing is settled, though the
    // bot stops waiting. A question back gets the bot's name and leaves it waiting.
    struct Case {
        const char* input;
        Verdict known;
        int draw;
        // The expected return value. It is true only for "nie", where nothing is logged although
        // "nie" is stored as the name.
        bool goesOn;
        Lines log;
        Text userName;
        bool userIsFemale;
        bool awaiting;
        bool settled;
    } cases[] = {
        {"ola", {true, "ola"}, 0, false, {"Velmor: ola to bardzo ladne imie :D", female, ""}, "ola", true, false, true},
        {"jestem kuba a ty", {true, "kuba"}, 1,  false,
         {"Velmor: hmm kuba tak znam takie imie", "Velmor: ja jestem Velmor", ""}, "kuba", false, false, true},
        {"nie", {}, 0, true, {}, "nie", false, false, true},
        {"zbyszko", {}, 2, false, {"Velmor: masz nietypowe imie", ""}, "zbyszko", false, false, true},
        {"mam na imie zbyszko", {}, 4, false, {"Velmor: chyba cos nie tak z tym imieniem", ""},
         Text(kInitialUserName), false, false, false},
        {"a jak ty masz na imie", {}, 0, false, {"Velmor: ja jestem Velmor"}, Text(kInitialUserName), false, true,
         false},
    };
    for (const Case& c : cases) {
        // Everything is built anew for each row, so log lines and state cannot carry over.
        testing::StageRig rig;
        testing::QueuedRandom random;
        // The queued draw fixes the random choice, so the wording expected in the log is exact.
        random.Push({static_cast<std::uint64_t>(c.draw)});
        ConversationState state;
        // Starts as if the question had just been asked; a row expecting false therefore shows
        // that AnswerName cleared it.
        state.AwaitingName = true;
        state.FallbackUsed = true;
        // Rows with {} have a null name, and a std::string must not be built from null, so an
        // empty text is passed.
        EXPECT_EQ(AnswerName(state, random, rig.controls, rig.stage, c.input, KnownName{c.known.found, c.known.name ? c.known.name : ""}), c.goesOn) << c.input;
        EXPECT_EQ(rig.controls.log, c.log) << c.input;
        EXPECT_EQ(state.UserName, c.userName) << c.input;
        EXPECT_EQ(state.UserIsFemale, c.userIsFemale) << c.input;
        EXPECT_EQ(state.AwaitingName, c.awaiting) << c.input;
        EXPECT_EQ(state.NameSettled, c.settled) << c.input;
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
