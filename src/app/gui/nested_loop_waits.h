// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Pauses of the turn in the window. NestedLoopWaits runs a nested event loop
// that paints and animates but holds back the user's keys and clicks, which
// Qt delivers after the pause. Timers and the character's signals still run
// inside it, so WaitGate tells the window when a pause is on: the window
// keeps such events and runs them once the pause is over.
#include <functional>

#include "ports/waits.h"

namespace velmor::gui {

class NestedLoopWaits final : public Waits {
public:
    void Wait(int ms) override;
};

class WaitGate final : public Waits {
public:
    // ended runs after every pause, once the pause is no longer on.
    WaitGate(Waits& inner, std::function<void()> ended);
    void Wait(int ms) override;
    bool Waiting() const { return depth_ > 0; }

private:
    Waits& inner_;
    std::function<void()> ended_;
    int depth_ = 0;
};

}  // namespace velmor::gui
