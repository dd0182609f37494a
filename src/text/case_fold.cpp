// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "text/case_fold.h"

#include <array>

namespace velmor {
namespace {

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

constexpr std::array<unsigned char, 256> kFold = BuildFoldTable();

// Every byte that folds, every byte something folds to, sharp s (a letter
// without a capital) and the digits.
constexpr std::array<bool, 256> BuildLetterTable() {
    std::array<bool, 256> table{};
    for (int i = 0; i < 256; ++i) {
        if (kFold[i] != i) table[i] = table[kFold[i]] = true;
    }
    table[0xDF] = true;
    for (int c = '0'; c <= '9'; ++c) table[c] = true;
    return table;
}

constexpr std::array<bool, 256> kLetterOrDigit = BuildLetterTable();

}  // namespace

unsigned char FoldCase(unsigned char byte) { return kFold[byte]; }

const std::array<unsigned char, 256>& FoldTable() { return kFold; }

bool IsLetterOrDigit(unsigned char byte) { return kLetterOrDigit[byte]; }

std::string FoldCaseText(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (kFold[static_cast<unsigned char>(a[i])] != kFold[static_cast<unsigned char>(b[i])]) return false;
    }
    return true;
}

void LowerAscii(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
}

}  // namespace velmor
