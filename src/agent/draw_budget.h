// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A character file within every size limit can still describe a figure that
// takes seconds to draw (thousands of wide, curved outlines), which would
// freeze the window at every frame. Before a figure is used, its first
// frames are drawn once against a budget of processor time; a figure over
// the budget is refused like a damaged file. Drawing stops as soon as the
// budget is spent, so the check itself stays within it.
#include <cstdint>
#include <functional>

#include "agent/character_file.h"

namespace velmor::agent {

// For the first frames together: at rest and the start, middle and end of
// Showing. The shipped characters take a few milliseconds.
inline constexpr std::int64_t kFirstFramesBudgetNs = 400'000'000;

// For the frames of every look and gesture together. The shipped characters
// take a few tens of milliseconds.
inline constexpr std::int64_t kEveryFrameBudgetNs = 400'000'000;

// The thread's processor time in ns (what the check counts by default).
std::int64_t ThreadCpuNs();

// Whether the figure's first frames draw within budgetNs as clock counts.
bool FirstFramesDrawWithin(const Figure& figure, std::int64_t budgetNs = kFirstFramesBudgetNs,
                           const std::function<std::int64_t()>& clock = ThreadCpuNs);

// Whether every frame the figure can show draws within budgetNs (for the
// frames standing for them, together).
bool AnyFrameDrawsWithin(const Figure& figure, std::int64_t budgetNs = kEveryFrameBudgetNs,
                         const std::function<std::int64_t()>& clock = ThreadCpuNs);

}  // namespace velmor::agent
