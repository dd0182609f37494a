// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/question_step.h"

#include <gtest/gtest.h>

#include "support/fake_ports.h"

namespace velmor {
namespace {

using Lines = std::vector<Text>;

// The question step asks a question once in a talk: the next time its draws
// come the same, the question asked is no longer among those it picks from.
TEST(QuestionStep, AsksAQuestionOnceInATalk) {
    testing::StageRig rig;
    testing::QueuedRandom random;
    ConversationState state;
    const std::vector<Text> keys = {"masz psa?", "lubisz herbate?"};
    // Opening words both questions hold ("sz " after the step adds its space).
    Text opening = "sz";
    // 1 in 3 succeeds, 1 in 2 fails, the first candidate is picked.
    random.Push({1, 0, 0});
    QuestionStep(state, keys, random, rig.controls, rig.stage, opening);
    EXPECT_EQ(rig.controls.log, (Lines{"Velmor: masz psa?"}));
    // The next turn starts afresh, and the same draws pick the other question.
    state.PendingKey.clear();
    state.QuestionInPlay = false;
    opening = "sz";
    random.Push({1, 0, 0});
    QuestionStep(state, keys, random, rig.controls, rig.stage, opening);
    EXPECT_EQ(rig.controls.log, (Lines{"Velmor: masz psa?", "Velmor: lubisz herbat\xEA?"}));
    // With both asked, nothing is left to ask.
    state.PendingKey.clear();
    state.QuestionInPlay = false;
    opening = "sz";
    random.Push({1, 0, 0});
    QuestionStep(state, keys, random, rig.controls, rig.stage, opening);
    EXPECT_EQ(rig.controls.log.size(), 2u);
    EXPECT_TRUE(state.PendingKey.empty());
}

}  // namespace
}  // namespace velmor
