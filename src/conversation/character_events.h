// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
#include <array>
#include <string_view>
// What the bot says outside a turn: the idle prompt when the user has typed
// nothing for a while, and its answers to a click on the character and to a
// drag of it. A click's and a drag's answer is one request of alternatives
// the agent chooses among; neither is logged.
#include "conversation/state.h"
#include "ports/controls.h"
#include "ports/random.h"
#include "ports/stage.h"

namespace velmor {

inline constexpr std::array<std::string_view, 5> kIdlePrompts = {
    "jestes?", "zyjesz?", "napisz cos ciekawego", "jestes tam jeszcze?", "czemu nic nie piszesz?",
};

void IdlePrompt(const ConversationState& state, Random& random, Controls& controls, Stage& stage);
void AnswerClick(Stage& stage);
void AnswerDrag(Stage& stage);

}  // namespace velmor
