// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The conversation's chance in every front end: --seed repeats a run, and
// without it each run draws anew from the clock.
#include <cstdint>
#include <optional>

#include "language/random.h"

namespace velmor::frontend {

SeededRandom ConversationRandom(const std::optional<std::uint64_t>& seed);

}  // namespace velmor::frontend
