// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Numbered lists of item numbers (an index's buckets) side by side in one
// array, laid out at once from their sizes, so a table of a million items is
// two allocations instead of one per bucket. A bucket changed later moves to
// a list of its own; the rest stay where they were laid out.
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
            offset += n;
            if (offset > kOwn) throw std::length_error("index over 2 billion items");
        }
        items_.assign(offset, 0);
    }
    // Appends item to a bucket laid out with room for it.
    void Fill(std::uint32_t bucket, std::uint32_t item) {
        Range& range = ranges_[bucket];
        items_[range.offset + range.length++] = item;
    }

    // A new empty bucket; gives its number.
    std::uint32_t Add() {
        ranges_.push_back({static_cast<std::uint32_t>(own_.size()), kOwn});
        own_.emplace_back();
        return static_cast<std::uint32_t>(ranges_.size() - 1);
    }

    std::span<const std::uint32_t> operator[](std::uint32_t bucket) const {
        const Range range = ranges_[bucket];
        if (range.length & kOwn) return own_[range.offset];
        return {items_.data() + range.offset, range.length};
    }
    // The bucket to change, in a list of its own from now on.
    std::vector<std::uint32_t>& Edit(std::uint32_t bucket) {
        Range& range = ranges_[bucket];
        if (!(range.length & kOwn)) {
            const std::uint32_t* first = items_.data() + range.offset;
            own_.emplace_back(first, first + range.length);
            range = {static_cast<std::uint32_t>(own_.size() - 1), kOwn};
        }
        return own_[range.offset];
    }

private:
    // Where a bucket lies in items_; with kOwn as its length, which own_ list it is.
    struct Range {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    static constexpr std::uint32_t kOwn = 0x80000000u;

    std::vector<std::uint32_t> items_;
    std::vector<Range> ranges_;
    std::vector<std::vector<std::uint32_t>> own_;
};

}  // namespace velmor
