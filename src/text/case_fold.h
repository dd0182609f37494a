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

namespace detail {

constexpr std::array<unsigned char, 256> BuildFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 32);
    // Capital letters whose small letter is 0x10 above (S, S acute, T caron, Z caron, Z acute).
    for (int c : {0x8A, 0x8C, 0x8D, 0x8E, 0x8F}) table[c] = static_cast<unsigned char>(c + 0x10);
    table[0xA3] = 0xB3;  // L stroke
    table[0xA5] = 0xB9;  // A ogonek
    table[0xAA] = 0xBA;  // S cedilla
    table[0xAF] = 0xBF;  // Z dot
    table[0xBC] = 0xBE;  // L caron
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) table[c] = static_cast<unsigned char>(c + 0x20);  // 0xD7 is the multiplication sign
    }
    return table;
}

inline constexpr std::array<unsigned char, 256> kFoldTable = BuildFoldTable();

}  // namespace detail

unsigned char FoldCase(unsigned char byte);
// The same for every byte at once, for loops that fold many; in the header so
// that the hashes of the knowledge tables read it without a call.
inline const std::array<unsigned char, 256>& FoldTable() { return detail::kFoldTable; }
std::string FoldCaseText(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// A to Z, a to z, 0 to 9 and the letters of Windows-1250 (both cases).
bool IsLetterOrDigit(unsigned char byte);

// Lower-cases A to Z only, as the turn does before folding Polish letters.
void LowerAscii(std::string& text);

}  // namespace velmor
