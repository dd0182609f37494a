// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The one list of the gestures the bot plays (Stage::Play): every character
// must draw each, and each apart from the others. A move that plays a
// gesture not listed here fails the tests.
#include <array>
#include <string_view>

namespace velmor {

inline constexpr auto kGestures = std::to_array<std::string_view>({
    "Acknowledge", "Confused", "Decline",   "DoMagic1", "Explain", "GestureDown", "GetAttention",
    "Greet",       "LookDown", "LookLeft",  "Pleased",  "Read",    "Sad",         "Search",
    "Suggest",     "Think",    "Uncertain", "Wave",     "Write",
});

}  // namespace velmor
