// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The answer when the dictionary has none: an acknowledgement, a kept reply
// or a stock line, and a generated remark when the chain has a cursor.
#include <string_view>

#include "conversation/state.h"
#include "knowledge/generator_table.h"
#include "ports/controls.h"
#include "ports/random.h"
#include "ports/stage.h"

namespace velmor {

void FallbackReply(ConversationState& state, const GeneratorTable& generator, Random& random, Controls& controls,
                   Stage& stage, std::string_view input);

}  // namespace velmor
