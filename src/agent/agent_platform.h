// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the agent needs from the platform before QApplication exists.
namespace velmor {

// Characters need global window positions and stay-on-top windows, which
// Wayland does not give clients: in a Wayland session with no platform
// chosen (QT_QPA_PLATFORM unset or empty), this selects xcb, which runs
// through XWayland. Call it first thing in main. Returns true when it did.
bool PrepareAgentPlatform();

}  // namespace velmor
