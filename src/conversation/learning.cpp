// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/learning.h"

namespace velmor {

// Grows the dictionary out of the conversation: a key is stored as the line "key=", and each
// learned reply is appended to that line as "text;". PendingKey in the shared state links the
// moves, since the question and short-reply moves set it and a later answer goes to the line it
// names. An answer whose key FindKey cannot locate is dropped.
void LearnAnswer(Knowledge& knowledge, const ConversationState& state, std::string_view input) {
    const long long at = knowledge.dictionary.FindKey(state.PendingKey);
    if (at < 0) return;
    knowledge.AppendToLine(static_cast<std::size_t>(at), Text(input) + ";");
}

void LearnUnansweredQuestion(Knowledge& knowledge, ConversationState& state, std::string_view input) {
    knowledge.InsertLine(knowledge.sections.LearnedInsertIndex, Text(input) + "=");
    state.PendingKey = Text(input);
}

void LearnLongQuestion(Knowledge& knowledge, ConversationState& state, std::string_view input) {
    if (input.size() < 15) return;
    // Input with no space in it is stored with one in front, so a single long word w becomes the
    // key " w".
    state.PendingKey = input.find(' ') != std::string_view::npos ? Text(input) : " " + Text(input);
    if (!knowledge.dictionary.IsKnownKey(state.PendingKey)) {
        knowledge.InsertLine(knowledge.sections.LearnedInsertIndex, state.PendingKey + "=");
        // Only a key that was already known stays pending.
        state.PendingKey.clear();
    }
}

void LearnFromShortReply(Knowledge& knowledge, ConversationState& state, std::string_view input,
                         std::string_view reply) {
    state.PendingKey = Text(reply);
    if (Contains(input, "co to")) {
        // pop_back on an empty string is undefined, hence the check.
        if (!state.EchoText.empty()) state.EchoText.pop_back();
        if (knowledge.dictionary.IsKnownKey(state.EchoText)) {
            state.PendingKey.clear();
        } else {
            state.PendingKey = state.EchoText;
            state.QuestionInPlay = true;
            state.QuestionOpen = true;
            knowledge.InsertLine(knowledge.sections.GeneralSectionIndex, state.EchoText + "=");
        }
        return;
    }
    if (!knowledge.dictionary.IsKnownKey(state.PendingKey)) {
        knowledge.InsertLine(knowledge.sections.LearnedInsertIndex, state.PendingKey + "=");
    }
}

}  // namespace velmor
