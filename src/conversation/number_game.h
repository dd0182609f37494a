// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
#include <array>
#include <string_view>
// The number game: a line that is a whole number gets one of four answers in
// turn, and the turn ends there.
#include <string_view>

#include "conversation/state.h"
#include "ports/controls.h"
#include "ports/stage.h"

namespace velmor {

// The game's answers, by NumberReplyCounter.
inline constexpr std::array<std::string_view, 4> kNumberAnswers = {
    "moze sto piecdziesiat?",
    "tysiac piecset sto dziewiencset",
    "dwa miliony trzysta",
    "czterysta",
};

// Whether the normalised line is a whole integer literal: leading spaces,
// then a signed decimal in 32 bits, or "$", "x" or "0x" and at most eight
// significant hexadecimal digits; nothing after it.
bool IsIntegerLiteral(std::string_view input);

// Moves NumberReplyCounter on, logs and speaks its answer, clears the input.
void NumberGame(ConversationState& state, Controls& controls, Stage& stage);

}  // namespace velmor
