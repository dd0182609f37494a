// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the bot learns while it talks: the user's line as an answer to the
// pending key, and new keys (with no replies yet) from questions and short
// replies. Nothing of a line that holds personal data (a phone number, an
// e-mail address, a password, ...) is learned.
#include <string_view>

#include "conversation/state.h"
#include "knowledge/knowledge.h"

namespace velmor {

// Appends the line as one more reply to the line whose key is PendingKey:
// reply is its learned form (Polish letters kept), input its normalised one.
void LearnAnswer(Knowledge& knowledge, const ConversationState& state, std::string_view input, std::string_view reply);
// A question with no reply becomes a new key and the pending one.
void LearnUnansweredQuestion(Knowledge& knowledge, ConversationState& state, std::string_view input);
// A question of 15 characters or more becomes a new key unless it is known.
void LearnLongQuestion(Knowledge& knowledge, ConversationState& state, std::string_view input);
// The bot's short reply becomes the pending key; "co to" learns the asked word.
void LearnFromShortReply(Knowledge& knowledge, ConversationState& state, std::string_view input,
                         std::string_view reply);

}  // namespace velmor
