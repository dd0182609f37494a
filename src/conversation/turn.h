// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The conversation turn for one line as typed. The early moves (the number
// game and the name dialogue) may end it; an ordinary turn always ends in
// one of five reply cases.
#include "conversation/state.h"
#include "knowledge/knowledge.h"
#include "ports/controls.h"
#include "ports/random.h"
#include "ports/stage.h"
#include "text/text.h"

namespace velmor {

// What a turn reads and changes, and the ports it speaks and draws through.
struct TurnParts {
    ConversationState& state;
    Knowledge& knowledge;
    Random& random;
    Controls& controls;
    Stage& stage;
};

void RunTurn(const TurnParts& parts, const Text& typed);

}  // namespace velmor
