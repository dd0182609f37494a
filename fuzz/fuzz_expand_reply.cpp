// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Reply templates over any reply, key, input and mood.
#include "fuzz/fuzz_support.h"
#include "language/expand_reply.h"
#include "language/random.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    // The order is reply, key, input, echo, then a tail that keeps further newlines; absent parts
    // come out empty.
    const auto parts = fuzz::Parts(data, size, '\n', 5);
    Text reply = parts[0];
    Text echo = parts[3];
    // Through signed char, byte 0xFF gives mood -1, so negative moods are reached; the same byte
    // is also the first draw.
    const int mood = parts[4].empty() ? 0 : static_cast<int>(static_cast<signed char>(parts[4][0]));
    std::vector<std::uint64_t> draws(parts[4].begin(), parts[4].end());
    ScriptedRandom random(draws);
    ReplyContext context{"Velmor", parts[2], (size & 1) != 0, mood, echo, random};
    ExpandReply(reply, parts[1], parts[2], context);
    fuzz::Require(random.Used() <= 3);
    return 0;
}
