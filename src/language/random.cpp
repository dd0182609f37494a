// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/random.h"

#include <chrono>

namespace velmor {

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

SeededRandom SeededRandom::FromClock() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return SeededRandom(static_cast<std::uint64_t>(seconds));
}

int SeededRandom::Draw(int n) {
    // A draw over a range of one still takes its value, so every described
    // draw moves the sequence on, as a scripted run counts it.
    if (n <= 0) return 0;
    // Rejection sampling of our own keeps the sequence identical on every
    // standard library, so a seed repeats a run anywhere.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    if (range != range_) {
        range_ = range;
        limit_ = UINT64_MAX - UINT64_MAX % range;
    }
    std::uint64_t v;
    do {
        v = engine_();
    } while (v >= limit_);
    return static_cast<int>(v % range);
}

ScriptedRandom::ScriptedRandom(std::vector<std::uint64_t> values) : values_(std::move(values)) {}

int ScriptedRandom::Draw(int n) {
    ranges_.push_back(n);
    if (n <= 0) return 0;
    if (next_ >= values_.size()) return 0;
    return static_cast<int>(values_[next_++] % static_cast<std::uint64_t>(n));
}

}  // namespace velmor
