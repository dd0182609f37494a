// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The lines the bot says of its own, outside the dictionary: what a
// rejoinder may follow besides the dictionary's replies and questions. The
// name dialogue's comments count by their fixed words (the name varies).
#include <string_view>
#include <vector>

namespace velmor {

std::vector<std::string_view> FixedBotTexts();

}  // namespace velmor
