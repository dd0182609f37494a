// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The one source of chance. Draw(n) gives a uniform integer in [0, n); every
// random choice of the conversation and of the agent goes through it, in a
// fixed order, so a conversation can be replayed draw for draw.

namespace velmor {

class Random {
public:
    virtual ~Random() = default;
    virtual int Draw(int n) = 0;
    // A 1-in-n draw succeeds when the drawn integer equals 1.
    bool OneIn(int n) { return Draw(n) == 1; }
};

}  // namespace velmor
