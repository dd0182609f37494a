// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The reply from the dictionary: the first key that matches the input, with
// the mood it moves and the random question it may pick on the way.
#include <string_view>

#include "conversation/state.h"
#include "knowledge/knowledge.h"
#include "ports/controls.h"
#include "ports/random.h"

namespace velmor {

// The reply ("" when no key matches). May set PendingKey and QuestionInPlay
// (a random question, when the controls allow them), keep "$" replies, and
// change Mood and EchoText.
Text DictionaryScan(ConversationState& state, const Knowledge& knowledge, const Controls& controls, Random& random,
                    std::string_view input);

}  // namespace velmor
