// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// How long the user may type nothing before the bot asks whether they are
// still there, in every front end alike.

namespace velmor::frontend {

inline constexpr int kIdleIntervalMs = 70000;

}  // namespace velmor::frontend
