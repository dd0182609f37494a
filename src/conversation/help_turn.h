// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The help turn: a line whose first matching dictionary line is a help entry
// is answered from it before anything else of the turn, and nothing else
// happens: nothing is learned, no name is asked or taken, no remark, no
// question. For a few turns afterwards short replies are answered from the
// follow-up section first. This header does not decide what a help reply
// says; the dictionary does.
#include <string_view>

#include "conversation/state.h"
#include "knowledge/knowledge.h"
#include "ports/controls.h"
#include "ports/random.h"
#include "ports/stage.h"

namespace velmor {

// How many turns after a help turn look at the follow-up section first.
inline constexpr int kCareTurns = 3;

// A reply list every alternative of which is a help reply ("{pomoc}" first).
bool IsHelpEntry(std::string_view replyList);

// Answers input when it is a help turn, or a turn of care after one that
// the follow-up section answers; true when it did (and the turn is over).
bool AnswerWithHelp(ConversationState& state, Knowledge& knowledge, Random& random, Controls& controls, Stage& stage,
                    std::string_view input);

}  // namespace velmor
