// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/bucket_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmor {
namespace {

std::vector<std::uint32_t> Items(const BucketLists& lists, std::uint32_t bucket) {
    const auto items = lists[bucket];
    return {items.begin(), items.end()};
}

// Buckets small and large grow, in their room and past it, by appends and
// by edits, each keeping its own items only; a bucket added later too.
TEST(BucketLists, GrowingBucketsKeepTheirItemsApart) {
    const std::vector<std::uint32_t> sizes = {300, 3, 256, 1, 1000};
    BucketLists lists;
    lists.Layout(sizes);
    std::vector<std::vector<std::uint32_t>> model(sizes.size());
    std::uint32_t next = 1;
    for (std::uint32_t b = 0; b < sizes.size(); ++b) {
        for (std::uint32_t k = 0; k < sizes[b]; ++k) {
            lists.Fill(b, next);
            model[b].push_back(next++);
        }
    }
    model.emplace_back();
    ASSERT_EQ(lists.Add(), sizes.size());
    for (int round = 0; round < 400; ++round) {
        for (std::uint32_t b = 0; b < model.size(); ++b) {
            if (round % 100 == 50 && b == 2) {
                lists.Edit(b).insert(lists.Edit(b).begin(), next);
                model[b].insert(model[b].begin(), next++);
            } else {
                lists.Append(b, next);
                model[b].push_back(next++);
            }
        }
        if (round % 37 == 0 || round == 399) {
            for (std::uint32_t b = 0; b < model.size(); ++b) ASSERT_EQ(Items(lists, b), model[b]) << b << " " << round;
            ASSERT_TRUE(lists.Sound()) << round;
        }
    }
}

// The room of a bucket ends where the next laid-out one begins, also after
// that one moved to a list of its own (while buckets added later took the
// first own lists): an empty bucket laid out before it grows into a list of
// its own too, and the bucket after both keeps its items.
TEST(BucketLists, ARoomEndsWhereTheNextBucketWasLaidOutAfterItMoved) {
    for (const std::uint32_t added : {0u, 1u, 3u, 40u}) {
        BucketLists lists;
        lists.Layout({0, 1, 1, 300});
        lists.Fill(1, 7);
        lists.Fill(2, 8);
        for (std::uint32_t k = 0; k < 300; ++k) lists.Fill(3, 100 + k);
        for (std::uint32_t k = 0; k < added; ++k) lists.Add();
        lists.Append(1, 9);  // no room: moves
        std::vector<std::uint32_t> first;
        for (std::uint32_t item = 20; item < 30; ++item) {
            lists.Append(0, item);
            first.push_back(item);
            ASSERT_TRUE(lists.Sound()) << added << " " << item;
        }
        EXPECT_EQ(Items(lists, 0), first) << added;
        EXPECT_EQ(Items(lists, 1), (std::vector<std::uint32_t>{7, 9})) << added;
        EXPECT_EQ(Items(lists, 2), std::vector<std::uint32_t>{8}) << added;
        EXPECT_EQ(Items(lists, 3).size(), 300u) << added;
        EXPECT_EQ(Items(lists, 3).front(), 100u) << added;
    }
}

}  // namespace
}  // namespace velmor
