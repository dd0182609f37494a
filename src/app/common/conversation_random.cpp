// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/conversation_random.h"

namespace velmor::frontend {

SeededRandom ConversationRandom(const std::optional<std::uint64_t>& seed) {
    return seed ? SeededRandom(*seed) : SeededRandom::FromClock();
}

}  // namespace velmor::frontend
