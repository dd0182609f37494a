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
        }
    }
}

}  // namespace
}  // namespace velmor
