// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/moves.h"

#include "conversation/speech.h"

namespace velmor {

void LearnAnswer(Session& session, std::string_view input) {
    Knowledge& knowledge = session.knowledge;
    const long long at = knowledge.dictionary.FindKey(session.state.PendingKey);
    if (at < 0) return;
    knowledge.AppendToLine(static_cast<std::size_t>(at), Text(input) + ";");
}

void LearnUnansweredQuestion(Session& session, std::string_view input) {
    session.knowledge.InsertLine(session.knowledge.sections.LearnedInsertIndex, Text(input) + "=");
    session.state.PendingKey = Text(input);
}

void LearnLongQuestion(Session& session, std::string_view input) {
    if (input.size() < 15) return;
    ConversationState& state = session.state;
    state.PendingKey = input.find(' ') != std::string_view::npos ? Text(input) : " " + Text(input);
    if (!session.knowledge.dictionary.IsKnownKey(state.PendingKey)) {
        session.knowledge.InsertLine(session.knowledge.sections.LearnedInsertIndex, state.PendingKey + "=");
        state.PendingKey.clear();
    }
}

void LearnFromShortReply(Session& session, std::string_view input, std::string_view reply) {
    ConversationState& state = session.state;
    Knowledge& knowledge = session.knowledge;
    state.PendingKey = Text(reply);
    if (Contains(input, "co to")) {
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

void QuestionStep(Session& session, Text& openingWords) {
    ConversationState& state = session.state;
    const std::vector<Text>& questionKeys = session.knowledge.QuestionKeys;
    Random& random = session.random;
    if (state.PendingKey.empty() && random.OneIn(3)) {
        if (!openingWords.empty()) openingWords += ' ';
        if (random.OneIn(2)) openingWords = state.EchoText;
        state.QuestionCandidates.clear();
        if (!state.QuestionInPlay) {
            for (std::size_t i = 0; i < questionKeys.size(); ++i) {
                if (Contains(questionKeys[i], openingWords)) state.QuestionCandidates.push_back(i);
            }
        }
        if (!state.QuestionCandidates.empty()) {
            const std::size_t pick = static_cast<std::size_t>(
                random.Draw(static_cast<int>(state.QuestionCandidates.size())));
            state.PendingKey = questionKeys[state.QuestionCandidates[pick]];
            state.QuestionInPlay = true;
        }
    }
    if (state.QuestionInPlay && Contains(state.PendingKey, "?")) {
        session.controls.AppendLog(state.BotName + ": " + state.PendingKey);
        session.stage.Play("Uncertain");
        SpeakLine(session.stage, state.PendingKey);
        state.LastQuestion = state.PendingKey;
    }
}

}  // namespace velmor
