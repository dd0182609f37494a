// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Sees every request to the character as one line: "Play Explain",
// "Speak \Vol=1\...", "MoveToXY 850 500 false", "Wait 2000" (texts in
// Windows-1250). The console's agent log and the tests' recorder are two.
#include "text/text.h"

namespace velmor {

class RequestObserver {
public:
    virtual ~RequestObserver() = default;
    virtual void Request(const Text& line) = 0;
};

}  // namespace velmor
