// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "text/polish_letters.h"

namespace velmor {

// Maps the Polish letters of either case to lower-case ASCII byte for byte, so FoldPolishText can
// work in place and every position in the text stays valid.
unsigned char FoldPolishLetter(unsigned char byte) {
    // A letter's two cases and its plain form on one line.
    // clang-format off
    switch (byte) {
        case 0xA5: case 0xB9: return 'a';
        case 0xC6: case 0xE6: return 'c';
        case 0xCA: case 0xEA: return 'e';
        case 0xA3: case 0xB3: return 'l';
        case 0xD1: case 0xF1: return 'n';
        case 0xD3: case 0xF3: return 'o';
        case 0x8C: case 0x9C: return 's';
        case 0x8F: case 0x9F: return 'z';
        case 0xAF: case 0xBF: return 'z';
        // Plain capitals also pass unchanged: 0xA5 becomes 'a', but 'A' stays 'A'.
        default: return byte;
    }
    // clang-format on
}

void FoldPolishText(Text& text) {
    for (char& c : text) c = static_cast<char>(FoldPolishLetter(static_cast<unsigned char>(c)));
}

}  // namespace velmor
