// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The pauses of a turn: the engine never sleeps on its own, so tests take the
// waits at once and front ends decide what a pause means (a nested event
// loop, a sleep, nothing at all).

namespace velmor {

class Waits {
public:
    virtual ~Waits() = default;
    // Blocks the turn for ms milliseconds.
    virtual void Wait(int ms) = 0;
};

}  // namespace velmor
