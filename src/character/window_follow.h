// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Keeps the character beside the main window: when the window has moved since
// it was last looked at, the character moves by the same offset.
#include "character/stage.h"

namespace velmor {

struct WindowMemory {
    int LastFormLeft = 0;
    int LastFormTop = 0;
};

void FollowWindow(Stage& stage, int windowLeft, int windowTop, WindowMemory& memory);

}  // namespace velmor
