// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/name_search.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "knowledge/hash.h"
#include "text/case_fold.h"

namespace velmor {
namespace {

// Answers whether names begin a word of one text by narrowing in steps, so that few names reach a
// byte comparison. The constructor notes the word starts and the bytes found there; a name passing
// that test gets the table for its length, built on first use from the same starts. There a bit
// filter, then the slots, then the bytes themselves decide. The object keeps only a view of the
// answer, whose bytes must outlive it, and lookups change its tables.
constexpr std::uint64_t kTagMask = ~std::uint64_t{0} << 32;

bool TestBit(const std::vector<std::uint64_t>& bits, std::size_t i) { return (bits[i / 64] >> (i % 64)) & 1; }
void SetBit(std::vector<std::uint64_t>& bits, std::size_t i) { bits[i / 64] |= std::uint64_t{1} << (i % 64); }

// Needs at least two bytes. The unsigned casts keep Windows-1250 letters above 0x7F from giving a
// negative index: "ab" gives 0x6162.
std::size_t PairOf(std::string_view text) {
    return static_cast<std::size_t>(static_cast<unsigned char>(text[0])) << 8 | static_cast<unsigned char>(text[1]);
}

template <class Table>
std::size_t FilterBit(std::uint64_t hash, const Table& table) {
    return (hash >> 7) & table.filterMask;
}

}  // namespace

NameSearch::NameSearch(std::string_view answer) : answer_(answer), firstTwo_(65536 / 64, 0), firstOne_(256 / 64, 0) {
    for (std::size_t i = 0; i < answer.size(); ++i) {
        // In "z adamem" the starts are 0 and 2. They are stored in ascending order, which TableFor
        // relies on.
        if (i == 0 || !IsLetterOrDigit(static_cast<unsigned char>(answer[i - 1]))) {
            starts_.push_back(static_cast<std::uint32_t>(i));
            SetBit(firstOne_, static_cast<unsigned char>(answer[i]));
            if (i + 1 < answer.size()) SetBit(firstTwo_, PairOf(answer.substr(i)));
        }
    }
}

// May resize tables_, so references and pointers from earlier calls must not be used after it. A
// nonzero slot capacity marks a table as built.
NameSearch::LengthTable& NameSearch::TableFor(std::size_t length) {
    if (tables_.size() <= length) tables_.resize(length + 1);
    LengthTable& table = tables_[length];
    if (table.slots.capacity() != 0) return table;
    table.slots.Reserve(starts_.size());
    const std::size_t capacity = table.slots.capacity();
    table.filter.assign(capacity * 4 / 64, 0);
    table.filterMask = capacity * 4 - 1;
    for (const std::uint32_t start : starts_) {
        // Later starts leave even less room, so none of them can fit either.
        if (start + length > answer_.size()) break;
        const std::string_view text = answer_.substr(start, length);
        const std::uint64_t h = HashBytes(text);
        // The same text at another word start adds nothing.
        const auto [slot, added] = table.slots.FindOrAdd(
            h >> 32, [&](std::uint64_t held) { return Holds(held, text, h); },
            (h & kTagMask) | (std::uint64_t{start} + 1));
        if (added) SetBit(table.filter, FilterBit(h, table));
    }
    return table;
}

// One-byte names get nullptr too; FirstBeginningAWord settles those by firstOne_.
NameSearch::LengthTable* NameSearch::Candidate(std::string_view name) {
    if (name.size() < 2 || name.size() > answer_.size() || !TestBit(firstTwo_, PairOf(name))) return nullptr;
    return &TableFor(name.size());
}

bool NameSearch::Holds(std::uint64_t held, std::string_view name, std::uint64_t hash) const {
    const std::size_t start = static_cast<std::uint32_t>(held) - 1;
    // Equal tags can come from different texts, so the bytes decide. The name must have the
    // table's length.
    return (held & kTagMask) == (hash & kTagMask) && std::memcmp(answer_.data() + start, name.data(), name.size()) == 0;
}

bool NameSearch::InTable(const LengthTable& table, std::string_view name, std::uint64_t hash) const {
    if (!TestBit(table.filter, FilterBit(hash, table))) return false;
    return table.slots.Find(hash >> 32, [&](std::uint64_t held) { return Holds(held, name, hash); }) != nullptr;
}

std::size_t NameSearch::FirstBeginningAWord(std::span<const std::string_view> names) {
    constexpr std::size_t kRun = 32;
    std::array<bool, kRun> candidates{};
    std::array<std::uint64_t, kRun> hashes{};
    for (std::size_t from = 0; from < names.size(); from += kRun) {
        const std::size_t count = std::min(kRun, names.size() - from);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = names[from + i];
            const LengthTable* table = Candidate(name);
            candidates[i] = table != nullptr;
            if (table == nullptr) continue;
            hashes[i] = HashBytes(name);
            __builtin_prefetch(&table->filter[FilterBit(hashes[i], *table) / 64]);
        }
        // Only now, with every table of the run built (tables_ may have grown),
        // are the tables looked at.
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = names[from + i];
            // hashes[i] is read only where candidates[i] is true, as the first loop leaves it
            // unset or stale otherwise.
            const bool found = name.size() == 1 ? TestBit(firstOne_, static_cast<unsigned char>(name[0]))
                                                : candidates[i] && InTable(tables_[name.size()], name, hashes[i]);
            if (found) return from + i;
        }
    }
    return names.size();
}

bool NameSearch::BeginsAWord(std::string_view name) { return FirstBeginningAWord({&name, 1}) == 0; }

}  // namespace velmor
