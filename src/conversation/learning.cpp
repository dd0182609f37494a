// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/learning.h"

#include "conversation/learned_text.h"
#include "language/personal_data.h"

namespace velmor {

// The personal data test reads the normalised input, while the placeholder test reads the reply,
// the text that is really stored. PendingKey is only read here, so clearing it is left to the
// caller.
void LearnAnswer(Knowledge& knowledge, const ConversationState& state, std::string_view input, std::string_view reply) {
    if (HoldsPersonalData(input) || !MayLearnReply(reply)) return;
    const long long at = knowledge.dictionary.FindKey(state.PendingKey);
    if (at < 0) return;
    // The ";" closes this reply so that the next one becomes an alternative of its own: "key="
    // grows to "key=a;" and then to "key=a;b;".
    knowledge.AppendToLine(static_cast<std::size_t>(at), Text(reply) + ";");
}

void LearnUnansweredQuestion(Knowledge& knowledge, ConversationState& state, std::string_view input) {
    // Cleared before any test, so that each early return leaves no key pending and a later answer
    // cannot land on an older question.
    state.PendingKey.clear();
    if (HoldsPersonalData(input)) return;
    // Asked again before anyone answered: the answer goes to the entry there is.
    if (!knowledge.dictionary.IsKnownKey(input)) {
        // The check must get the same index as the insert below, because its result depends on
        // which keys stand before and after that place.
        if (!MayInsertKey(knowledge.dictionary, knowledge.sections.LearnedInsertIndex, input)) return;
        knowledge.InsertLine(knowledge.sections.LearnedInsertIndex, Text(input) + "=");
    }
    state.PendingKey = Text(input);
}

void LearnLongQuestion(Knowledge& knowledge, ConversationState& state, std::string_view input) {
    if (input.size() < 15 || HoldsPersonalData(input)) return;
    // A question of one word gets a space in front, and the lookup, the check and the insert all
    // use that form. A shorter line has already returned and left PendingKey as it was.
    state.PendingKey = input.find(' ') != std::string_view::npos ? Text(input) : " " + Text(input);
    if (!knowledge.dictionary.IsKnownKey(state.PendingKey)) {
        if (MayInsertKey(knowledge.dictionary, knowledge.sections.LearnedInsertIndex, state.PendingKey)) {
            knowledge.InsertLine(knowledge.sections.LearnedInsertIndex, state.PendingKey + "=");
        }
        // Reached whether or not the key went in, so only a question that was known already stays
        // pending.
        state.PendingKey.clear();
    }
}

void LearnFromShortReply(Knowledge& knowledge, ConversationState& state, std::string_view input,
                         std::string_view reply) {
    // The reply may have capitals and Polish letters; the key has the form the scan compares.
    state.PendingKey = LearnedKeyForm(reply);
    if (Contains(input, "co to")) {
        // EchoText is shortened in the state itself, so later readers see it without its last
        // character. The test for empty is needed because pop_back on an empty text is undefined.
        if (!state.EchoText.empty()) state.EchoText.pop_back();
        if (knowledge.dictionary.IsKnownKey(state.EchoText) || HoldsPersonalData(input) ||
            !MayInsertKey(knowledge.dictionary, knowledge.sections.GeneralSectionIndex, state.EchoText)) {
            state.PendingKey.clear();
        } else {
            state.PendingKey = state.EchoText;
            state.QuestionInPlay = true;
            state.QuestionOpen = true;
            knowledge.InsertLine(knowledge.sections.GeneralSectionIndex, state.EchoText + "=");
        }
        // The key made from the reply is never inserted on this path: PendingKey now holds the
        // asked word or nothing.
        return;
    }
    // A reply may echo the user's words.
    if (HoldsPersonalData(reply)) {
        state.PendingKey.clear();
        return;
    }
    // A known key stays pending without a second line, so the next answer is appended to the entry
    // there is.
    if (knowledge.dictionary.IsKnownKey(state.PendingKey)) return;
    if (!MayInsertKey(knowledge.dictionary, knowledge.sections.LearnedInsertIndex, state.PendingKey)) {
        state.PendingKey.clear();
        return;
    }
    knowledge.InsertLine(knowledge.sections.LearnedInsertIndex, state.PendingKey + "=");
}

}  // namespace velmor
