// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Case-insensitive comparison for Windows-1250: A to Z and the 40 letter
// pairs of the code page (Polish letters among them); every other byte
// compares exactly. Used for marker lines and word-chain key look-ups.
#include <array>
#include <string>
#include <string_view>

namespace velmor {

unsigned char FoldCase(unsigned char byte);
// The same for every byte at once, for loops that fold many.
const std::array<unsigned char, 256>& FoldTable();
std::string FoldCaseText(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// A to Z, a to z, 0 to 9 and the letters of Windows-1250 (both cases).
bool IsLetterOrDigit(unsigned char byte);

// Lower-cases A to Z only, as the turn does before folding Polish letters.
void LowerAscii(std::string& text);

}  // namespace velmor
