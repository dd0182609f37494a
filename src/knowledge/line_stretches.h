// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// How a large line file is cut for workers that split it side by side:
// stretches of about a mebibyte, each beginning just after a LF, and how
// many workers an amount of work is worth.
#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

namespace velmor {

inline constexpr std::size_t kMostWorkers = 8;
// Below these a table's file is split, and its lines indexed, on one thread:
// starting the workers would cost more than they save (measured: a chain of
// 38,000 lines in 2 MiB loads faster on one thread, one of 100,000 in 3 MiB
// twice as fast on several; the shipped dictionary, half a mebibyte, on one).
inline constexpr std::size_t kBytesForWorkers = std::size_t{4} << 20;
inline constexpr std::size_t kLinesForWorkers = std::size_t{1} << 16;
// The stretch of bytes a worker takes at a time: small enough that workers
// come out even where lines are short in one part of a file and long in
// another, and that what a stretch read is given back soon.
inline constexpr std::size_t kStretch = std::size_t{1} << 20;

// The cores this process may run on: fewer than the machine's under
// taskset, a container's cpuset or a desktop's session limits, where
// workers for every core of the machine would take turns on the few.
inline std::size_t UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// One worker below worthAWorker; more as the amount grows, up to the cores.
inline std::size_t WorkersFor(std::size_t amount, std::size_t worthAWorker) {
    if (amount < worthAWorker) return 1;
    return std::min({kMostWorkers, UsableCores(), amount / (worthAWorker / 2)});
}

// Where the stretches of bytes begin: every stretch bytes or so, each just
// after a LF (after which a line always begins, whatever came before it). A
// stretch with no LF in it joins the one before, so a file broken by lone
// CRs alone is one stretch.
inline std::vector<std::size_t> StretchStarts(std::string_view bytes, std::size_t stretch = kStretch) {
    std::vector<std::size_t> starts{0};
    for (std::size_t target = stretch; target < bytes.size(); target += stretch) {
        if (target < starts.back()) continue;
        const void* lf = std::memchr(bytes.data() + target, '\n', bytes.size() - target);
        if (lf == nullptr) break;
        const auto start = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
        if (start < bytes.size()) starts.push_back(start);
    }
    return starts;
}

}  // namespace velmor
