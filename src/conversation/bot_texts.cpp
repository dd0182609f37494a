// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/bot_texts.h"

#include "conversation/character_events.h"
#include "conversation/fallback.h"
#include "conversation/name_dialogue.h"
#include "conversation/number_game.h"

namespace velmor {

// Gathers views of the lists' texts, not copies, so the lists must outlive the result. Repeats
// stay in ("aha" is in two lists), as do the empty entries 28 and 31 of kStockLines.
std::vector<std::string_view> FixedBotTexts() {
    std::vector<std::string_view> texts;
    auto add = [&](const auto& list) {
        for (const std::string_view text : list) texts.push_back(text);
    };
    add(kAcknowledgements);
    add(kStockLines);
    add(kNumberAnswers);
    add(kIdlePrompts);
    add(kNameQuestions);
    add(kUnknownNameLines);
    add(kNameCommentWords);
    return texts;
}

}  // namespace velmor
