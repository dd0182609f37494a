// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Character files: any bytes give a figure or a rejected load, never a crash,
// a hang or unbounded memory; a figure that loads is drawn too (its first
// frames, as the agent does before it uses one), within the drawing budget.
#include "agent/character_file.h"
#include "agent/draw_budget.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto figure =
        velmor::agent::ReadCharacterFile(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    velmor::fuzz::Require(figure.has_value() || !error.empty());
    if (figure) {
        // A smaller budget than the agent's keeps the runs quick; the drawing
        // paths are the same.
        velmor::agent::FirstFramesDrawWithin(*figure, velmor::agent::kFirstFramesBudgetNs / 8);
        velmor::agent::AnyFrameDrawsWithin(*figure, velmor::agent::kEveryFrameBudgetNs / 8);
    }
    return 0;
}
