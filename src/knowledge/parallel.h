// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Work split into parts that touch nothing of each other's, done by up to
// workers threads side by side (the calling thread one of them), each taking
// the next part not yet taken, so that parts of uneven cost come out even.
// All of it has ended before the call returns. A part that throws has its
// exception passed on once every worker has stopped; where the system gives
// no thread, the calling thread does the rest.
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace velmor {

template <class Part>
void ForEachPart(std::size_t parts, std::size_t workers, Part part) {
    if (workers <= 1 || parts <= 1) {
        for (std::size_t i = 0; i < parts; ++i) part(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failed(workers);
    auto work = [&](std::size_t worker) {
        try {
            for (std::size_t i; (i = next.fetch_add(1)) < parts;) part(i);
        } catch (...) {
            failed[worker] = std::current_exception();
            // The others stop at their next part.
            next.store(parts);
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    try {
        for (std::size_t w = 1; w < workers && w < parts; ++w) threads.emplace_back(work, w);
    } catch (const std::system_error&) {
        // Fewer threads than asked for: those there are share the parts.
    }
    work(0);
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& e : failed) {
        if (e) std::rethrow_exception(e);
    }
}

}  // namespace velmor
