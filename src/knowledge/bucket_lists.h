// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Numbered lists of item numbers (an index's buckets) side by side in one
// array, laid out at once from their sizes, so a table of a million items is
// two allocations instead of one per bucket. A large bucket is laid out with
// room to grow in place; a bucket changed otherwise, or grown past its room,
// moves to a list of its own, and the rest stay where they were laid out.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace velmor {

class BucketLists {
public:
    std::size_t size() const { return ranges_.size(); }

    // Buckets of these sizes, all empty, to be filled with Fill in order.
    void Layout(const std::vector<std::uint32_t>& sizes) {
        ranges_.clear();
        own_.clear();
        // Room for the buckets learning adds, so the first one moves none.
        ranges_.reserve(sizes.size() + sizes.size() / 8 + 1024);
        std::uint64_t offset = 0;
        for (std::uint32_t n : sizes) {
            ranges_.push_back({static_cast<std::uint32_t>(offset), 0});
            // A large bucket would cost a turn a copy of thousands of items
            // the first time it grows; a small one copies in no time.
            offset += n + (n >= kRoomFrom ? n / 8 : 0);
            if (offset > kOwn) throw std::length_error("index over 2 billion items");
        }
        laidOut_ = sizes.size();
        items_.assign(offset, 0);
    }
    // Appends item to a bucket laid out with room for it.
    void Fill(std::uint32_t bucket, std::uint32_t item) {
        Range& range = ranges_[bucket];
        items_[range.offset + range.length++] = item;
    }

    // A new empty bucket; gives its number.
    std::uint32_t Add() {
        ranges_.push_back({static_cast<std::uint32_t>(items_.size()), OwnTag(own_.size())});
        own_.emplace_back();
        return static_cast<std::uint32_t>(ranges_.size() - 1);
    }

    std::span<const std::uint32_t> operator[](std::uint32_t bucket) const {
        const Range range = ranges_[bucket];
        if (range.length & kOwn) return own_[range.length & ~kOwn];
        return {items_.data() + range.offset, range.length};
    }
    // Appends item to a bucket: in its room where it has some left.
    void Append(std::uint32_t bucket, std::uint32_t item) {
        Range& range = ranges_[bucket];
        if (!(range.length & kOwn) && range.offset + range.length < End(bucket)) {
            items_[range.offset + range.length++] = item;
            return;
        }
        Edit(bucket).push_back(item);
    }
    // The bucket to change, in a list of its own from now on.
    std::vector<std::uint32_t>& Edit(std::uint32_t bucket) {
        Range& range = ranges_[bucket];
        if (!(range.length & kOwn)) {
            const std::uint32_t* first = items_.data() + range.offset;
            std::vector<std::uint32_t> own;
            own.reserve(range.length + range.length / 8 + 8);
            own.assign(first, first + range.length);
            own_.push_back(std::move(own));
            range.length = OwnTag(own_.size() - 1);
        }
        return own_[range.length & ~kOwn];
    }

    // Whether every laid-out bucket keeps to its room, each own list belongs
    // to one bucket, and the laid-out ones lie in order: what a table's tests
    // and its fuzzing check after each change.
    bool Sound() const {
        std::vector<bool> ownTaken(own_.size(), false);
        for (std::uint32_t bucket = 0; bucket < ranges_.size(); ++bucket) {
            const Range range = ranges_[bucket];
            if (range.offset > items_.size()) return false;
            if (bucket + 1 < laidOut_ && ranges_[bucket + 1].offset < range.offset) return false;
            if (range.length & kOwn) {
                const std::uint32_t own = range.length & ~kOwn;
                if (own >= own_.size() || ownTaken[own]) return false;
                ownTaken[own] = true;
            } else if (bucket >= laidOut_ || range.offset + std::size_t{range.length} > End(bucket)) {
                return false;
            }
        }
        return true;
    }

private:
    // Where a bucket lies in items_, and how many items it holds there; with
    // kOwn set in length, the rest of length is which own_ list holds them.
    // A bucket that moved keeps its offset, since the room of the bucket
    // before it ends there.
    struct Range {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    static constexpr std::uint32_t kOwn = 0x80000000u;
    static constexpr std::uint32_t kRoomFrom = 256;
    static std::uint32_t OwnTag(std::size_t own) {
        if (own >= kOwn) throw std::length_error("index over 2 billion own lists");
        return static_cast<std::uint32_t>(own) | kOwn;
    }
    // Where the room of a laid-out bucket ends: where the next one begins.
    std::size_t End(std::uint32_t bucket) const {
        return bucket + 1 < laidOut_ ? ranges_[bucket + 1].offset : items_.size();
    }

    std::size_t laidOut_ = 0;
    std::vector<std::uint32_t> items_;
    std::vector<Range> ranges_;
    std::vector<std::vector<std::uint32_t>> own_;
};

}  // namespace velmor
