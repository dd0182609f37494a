// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The random sources behind the one port of chance: a seeded generator for
// production and a scripted one for tests and replays.
#include <cstdint>
#include <random>
#include <vector>

#include "ports/random.h"

namespace velmor {

// A generator seeded once (from the clock in production, from --seed to repeat a run).
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed);
    static SeededRandom FromClock();
    int Draw(int n) override;

private:
    std::mt19937_64 engine_;
    // The rejection bound of the last range drawn over: most draws repeat
    // the range before, so its division is done once.
    std::uint64_t range_ = 0;
    std::uint64_t limit_ = 0;
};

// Draws from a fixed sequence: each draw over [0, n) takes the next value v
// and gives v mod n; once the sequence is used up every draw gives 0.
class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(std::vector<std::uint64_t> values);
    int Draw(int n) override;
    std::size_t Used() const { return next_; }
    // The ranges asked for, in order: lets tests state each draw they rely on.
    const std::vector<int>& Ranges() const { return ranges_; }

private:
    std::vector<std::uint64_t> values_;
    std::size_t next_ = 0;
    std::vector<int> ranges_;
};

}  // namespace velmor
