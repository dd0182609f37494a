// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "knowledge/line_stretches.h"
#include "knowledge/parallel.h"

namespace velmor {
namespace {

TEST(ForEachPart, EveryPartDoneOnceWhateverTheWorkers) {
    for (const std::size_t workers : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{8}}) {
        for (const std::size_t parts : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{97}}) {
            std::vector<std::atomic<int>> done(parts);
            ForEachPart(parts, workers, [&](std::size_t i) { done[i].fetch_add(1); });
            for (std::size_t i = 0; i < parts; ++i) EXPECT_EQ(done[i].load(), 1) << workers << " " << parts << " " << i;
        }
    }
}

TEST(ForEachPart, AFailedPartIsPassedOnOnceAllHaveStopped) {
    // The other parts are busy for a while when part 5 fails: the call
    // returns only once they have ended.
    std::atomic<int> running{0};
    EXPECT_THROW(ForEachPart(64, 4,
                             [&](std::size_t i) {
                                 if (i == 5) throw std::runtime_error("part 5");
                                 running.fetch_add(1);
                                 std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                 running.fetch_sub(1);
                             }),
                 std::runtime_error);
    EXPECT_EQ(running.load(), 0);
}

// A process held to fewer cores than the machine has (taskset, a cpuset)
// starts workers for those only: more would take turns on them.
TEST(WorkersFor, AsManyAsTheCoresThisThreadMayRunOn) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const std::size_t held = WorkersFor(std::size_t{1} << 30, 1024);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(held, 1u);
    EXPECT_EQ(WorkersFor(std::size_t{1} << 30, 1024), std::min<std::size_t>(kMostWorkers, CPU_COUNT(&all)));
    EXPECT_EQ(WorkersFor(1000, 1024), 1u);
}

}  // namespace
}  // namespace velmor
