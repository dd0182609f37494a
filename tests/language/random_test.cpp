// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The seeded draws are what a seed repeats a run by: whatever makes Draw
// quicker must give exactly the values of plain rejection sampling over the
// same engine, draw for draw, however the ranges follow one another.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "language/random.h"

namespace velmor {
namespace {

int PlainDraw(std::mt19937_64& engine, int n) {
    if (n <= 0) return 0;
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t v;
    do {
        v = engine();
    } while (v >= limit);
    return static_cast<int>(v % range);
}

TEST(SeededRandom, GivesThePlainDrawsForRepeatedAndChangingRanges) {
    // Runs of one range, ranges alternating, ranges of one and below, and
    // ranges whose rejection bound is far from the top (so rejections happen
    // in a short test only through the engine, checked all the same).
    std::vector<int> ranges;
    for (int i = 0; i < 200; ++i) ranges.push_back(7);
    for (int i = 0; i < 200; ++i) ranges.push_back(i % 2 ? 3 : 1000);
    for (int n : {1, 0, -5, 1, 2, 2, 0x7FFFFFFF, 0x40000001, 0x7FFFFFFF, 1, 64, 64, 65}) ranges.push_back(n);
    for (int i = 1; i < 3000; ++i) ranges.push_back((i * 7919) % 5000 - 10);
    for (std::uint64_t seed : {0ull, 1ull, 20260101ull, 0xFFFFFFFFFFFFFFFFull}) {
        SeededRandom random(seed);
        std::mt19937_64 engine(seed);
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            ASSERT_EQ(random.Draw(ranges[k]), PlainDraw(engine, ranges[k])) << "seed " << seed << " draw " << k;
        }
    }
}

}  // namespace
}  // namespace velmor
