// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Finds which names begin a word of one answer. A name counts only where it
// begins a word: at the start of the answer or after a byte that is no letter
// (ASCII or Windows-1250) or digit, so "spadam" holds no "adam" but "z adamem"
// does. The answer is indexed once, by the text at each word start, so each
// name costs about its own length and a long names file is searched in one
// pass over it.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "knowledge/open_table.h"

namespace velmor {

class NameSearch {
public:
    explicit NameSearch(std::string_view answer);
    // Whether name begins a word of the answer (an empty name never does).
    bool BeginsAWord(std::string_view name);
    // The position in names of the first one that begins a word of the
    // answer, or names.size(). A run of names is looked up with its memory
    // reads overlapping, which makes a long file several times quicker.
    std::size_t FirstBeginningAWord(std::span<const std::string_view> names);

private:
    // Every distinct text answer[p, p + length) at a word start p, by hash;
    // built the first time a name of that length is asked for.
    // The hash's high half (which also names the home slot) above the word
    // start + 1; 0 is a free slot.
    struct StartSlot {
        using Entry = std::uint64_t;
        static constexpr Entry kFree = 0;
        static std::uint64_t HashOf(Entry entry) { return entry >> 32; }
    };
    struct LengthTable {
        OpenTable<StartSlot, 50> slots;
        // One bit per hash, small enough to stay in the cache: most names
        // are turned away here without a look at the slots.
        std::vector<std::uint64_t> filter;
        std::size_t filterMask = 0;
    };
    LengthTable& TableFor(std::size_t length);
    // The table to look name up in, or nullptr when its first bytes or its
    // length already show it begins no word.
    LengthTable* Candidate(std::string_view name);
    bool InTable(const LengthTable& table, std::string_view name, std::uint64_t hash) const;
    // Whether a slot holds name, of this hash.
    bool Holds(std::uint64_t held, std::string_view name, std::uint64_t hash) const;

    std::string_view answer_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint64_t> firstTwo_;  // one bit per pair of bytes that begins a word
    std::vector<std::uint64_t> firstOne_;  // one bit per byte that begins a word
    std::vector<LengthTable> tables_;      // by length; empty slots until built
};

}  // namespace velmor
