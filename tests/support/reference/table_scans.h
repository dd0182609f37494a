// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The tables' look-ups as scans in list order, over any list of keys: keyAt(i)
// gives the i-th of count keys. The indexed tables must find what these find.
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "knowledge/reply_list.h"
#include "text/case_fold.h"
#include "text/text.h"

namespace velmor::reference {

// Whether a successor list holds number: one of its ";"-terminated pieces is
// exactly its decimal text.
inline bool HoldsKeyNumber(std::string_view successors, std::uint64_t number) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    while (true) {
        const std::size_t semicolon = successors.find(';');
        if (semicolon == std::string_view::npos) return false;
        if (successors.substr(0, semicolon) == text) return true;
        successors.remove_prefix(semicolon + 1);
    }
}

// The number the index-th piece of a successor list is, as a walk reads it:
// the piece ExtractAlternative picks, read as a decimal number; 0 when there
// is none or it is no number.
inline std::uint64_t PieceNumber(std::string_view successors, long long index) {
    return ParseDecimal(ExtractAlternative(successors, index).value_or(std::string_view{})).value_or(0);
}

// The first key equal to key ignoring letter case (the word chain's Find).
template <class KeyAt>
long long FindIgnoringCase(std::size_t count, KeyAt keyAt, std::string_view key) {
    for (std::size_t i = 0; i < count; ++i) {
        if (EqualsIgnoreCase(keyAt(i), key)) return static_cast<long long>(i);
    }
    return -1;
}

// Every key of three bytes or more beginning with prefix3, in list order.
template <class KeyAt>
std::vector<std::uint32_t> KeysWithPrefix(std::size_t count, KeyAt keyAt, std::string_view prefix3) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view key = keyAt(i);
        if (key.size() >= 3 && key.substr(0, 3) == prefix3) out.push_back(static_cast<std::uint32_t>(i));
    }
    return out;
}

// The first key holding a space at from or after it (from below 0 counts as 0).
template <class KeyAt>
long long FirstSpacedFrom(std::size_t count, KeyAt keyAt, long long from) {
    for (std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from); i < count; ++i) {
        if (keyAt(i).find(' ') != std::string_view::npos) return static_cast<long long>(i);
    }
    return -1;
}

// The first key equal to key byte for byte (the dictionary's FindKey); an
// empty key is never found.
template <class KeyAt>
long long FindExactKey(std::size_t count, KeyAt keyAt, std::string_view key) {
    if (key.empty()) return -1;
    for (std::size_t i = 0; i < count; ++i) {
        if (keyAt(i) == key) return static_cast<long long>(i);
    }
    return -1;
}

}  // namespace velmor::reference
