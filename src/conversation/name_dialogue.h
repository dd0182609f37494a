// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Asking the user's name and reading the answer.
#include <string_view>

#include "conversation/state.h"
#include "knowledge/dictionary.h"
#include "ports/controls.h"
#include "ports/random.h"
#include "ports/stage.h"

namespace velmor {

// Asks for the name and waits for it (AwaitingName).
void AskName(ConversationState& state, Random& random, Controls& controls, Stage& stage);

// The line read as the answer; known: the input looked up in the names file.
// True when the turn goes on (the user refused to give a name). An answer
// without a known name that declines ("nie powiem", "a co cie to", ...) or
// asks a question back is no name: the question comes back after the next
// stock reply.
bool AnswerName(ConversationState& state, Random& random, Controls& controls, Stage& stage, std::string_view input,
                const KnownName& known);

}  // namespace velmor
