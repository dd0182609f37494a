// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// When the words of a speech balloon appear: one every wordMs, and where
// the words run onto a new page, the full page before it stays pageHoldMs
// longer, so that its last words can be read before they go.
#include <cstdint>
#include <functional>
#include <vector>

#include "agent/speech_text.h"

namespace velmor::agent {

inline constexpr int kPageHoldMs = 2500;

// From the balloon's start, the time each word of line appears (the first at
// 0). pageOf(chars) gives the page showing the first chars characters.
std::vector<std::int64_t> WordTimes(const SpeechLine& line, int wordMs, int pageHoldMs,
                                    const std::function<int(int)>& pageOf);

// How many words are shown elapsed ms after the start (at least one).
int WordsShownAt(const std::vector<std::int64_t>& times, std::int64_t elapsed);

}  // namespace velmor::agent
