// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The bot's own questions: choosing one of the question keys that fits the
// opening words, and asking the pending question.
#include <vector>

#include "conversation/state.h"
#include "ports/controls.h"
#include "ports/random.h"
#include "ports/stage.h"

namespace velmor {

// May make one of questionKeys the pending key (openingWords may grow or be
// replaced on the way); asks the pending question when one is in play.
void QuestionStep(ConversationState& state, const std::vector<Text>& questionKeys, Random& random, Controls& controls,
                  Stage& stage, Text& openingWords);

}  // namespace velmor
