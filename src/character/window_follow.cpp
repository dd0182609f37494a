// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "character/window_follow.h"

namespace velmor {

// Moves the character by the window's own offset: a window going from 100 to 130 takes a character
// at 400 to 430.
void FollowWindow(Stage& stage, int windowLeft, int windowTop, WindowMemory& memory) {
    const int dx = windowLeft - memory.LastFormLeft;
    const int dy = windowTop - memory.LastFormTop;
    if (dx != 0 || dy != 0) {
        const int top = stage.GetTop();
        const int left = stage.GetLeft();
        stage.MoveToXY(left + dx, top + dy, true);
    }
    // Without this, the next call would apply the same offset again.
    memory.LastFormLeft = windowLeft;
    memory.LastFormTop = windowTop;
}

}  // namespace velmor
