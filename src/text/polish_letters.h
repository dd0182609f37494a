// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Folding the Polish letters of Windows-1250 to plain ASCII, both cases, so
// that keys written without diacritics match what the user typed.
#include "text/text.h"

namespace velmor {

unsigned char FoldPolishLetter(unsigned char byte);
void FoldPolishText(Text& text);

}  // namespace velmor
