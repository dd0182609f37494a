// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Choosing an alternative of a reply list, by chance and by the bot's mood.
#include <string_view>

#include "knowledge/reply_list.h"
#include "ports/random.h"
#include "text/text.h"

namespace velmor {

// 1 + a uniform integer in [0, CountSeparators(list, ';') + 1).
int RandomAlternativeIndex(std::string_view list, Random& random);

// The mood-based pick: at Mood >= 30 affectionate alternatives, at Mood <= -13
// hostile ones; when none qualifies, RandomAlternativeIndex.
int ChooseAlternative(std::string_view list, int mood, Random& random);

}  // namespace velmor
