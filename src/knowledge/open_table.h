// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The one open-addressing table of the knowledge indexes: fixed-size entries
// in a power-of-two array, linear probing from the slot a hash names, grown
// by doubling. What an entry is, which entry marks a free slot and how an
// entry's hash is found again when the table grows are the Traits':
//
//   struct Traits {
//       using Entry = ...;
//       static constexpr Entry kFree = ...;
//       static std::uint64_t HashOf(const Entry& entry);
//   };
//
// Entries are never removed; a table is cleared whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmor {

template <class Traits, unsigned kLoadPercent = 75>
class OpenTable {
public:
    using Entry = typename Traits::Entry;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Slots in all; a hash's home slot is hash & (capacity() - 1).
    std::size_t capacity() const { return slots_.size(); }

    // Room for count entries without growing.
    void Reserve(std::size_t count) {
        std::size_t wanted = 16;
        while (wanted * kLoadPercent < count * 100) wanted *= 2;
        if (wanted > slots_.size()) Rehash(wanted);
    }

    // Asks the memory for hash's home slot ahead of a look-up or an add.
    void Prefetch(std::uint64_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[static_cast<std::size_t>(hash) & (slots_.size() - 1)]);
    }

    // The first entry on hash's probe path that same(entry) holds for;
    // nullptr when a free slot comes first.
    template <class Same>
    const Entry* Find(std::uint64_t hash, Same same) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
            const Entry& slot = slots_[at];
            if (slot == Traits::kFree) return nullptr;
            if (same(slot)) return &slot;
        }
    }
    template <class Same>
    Entry* Find(std::uint64_t hash, Same same) {
        return const_cast<Entry*>(std::as_const(*this).Find(hash, same));
    }

    // The entry same holds for, or entry placed where the search ended; the
    // flag tells which.
    template <class Same>
    std::pair<Entry*, bool> FindOrAdd(std::uint64_t hash, Same same, const Entry& entry) {
        if ((count_ + 1) * 100 > slots_.size() * kLoadPercent) Rehash(std::max<std::size_t>(16, slots_.size() * 2));
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
            Entry& slot = slots_[at];
            if (slot == Traits::kFree) {
                slot = entry;
                ++count_;
                return {&slot, true};
            }
            if (same(slot)) return {&slot, false};
        }
    }
    // entry, known to be in the table no more.
    Entry& Add(std::uint64_t hash, const Entry& entry) {
        return *FindOrAdd(
                    hash, [](const Entry&) { return false; }, entry)
                    .first;
    }

    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Entry& entry : slots_) {
            if (!(entry == Traits::kFree)) visit(entry);
        }
    }

    void Clear() {
        slots_.clear();
        slots_.shrink_to_fit();
        count_ = 0;
    }

private:
    void Rehash(std::size_t slotCount) {
        std::vector<Entry> fresh(slotCount, Traits::kFree);
        const std::size_t mask = slotCount - 1;
        for (const Entry& entry : slots_) {
            if (entry == Traits::kFree) continue;
            std::size_t at = static_cast<std::size_t>(Traits::HashOf(entry)) & mask;
            while (!(fresh[at] == Traits::kFree)) at = (at + 1) & mask;
            fresh[at] = entry;
        }
        slots_.swap(fresh);
    }

    std::vector<Entry> slots_;
    std::size_t count_ = 0;
};

}  // namespace velmor
