// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "text/case_fold.h"

#include <array>

namespace velmor {
namespace {

constexpr const std::array<unsigned char, 256>& kFold = detail::kFoldTable;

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
