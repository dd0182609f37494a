// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/question_step.h"

#include "conversation/speech.h"
#include "language/spelling.h"

namespace velmor {

void QuestionStep(ConversationState& state, const std::vector<Text>& questionKeys, Random& random, Controls& controls,
                  Stage& stage, Text& openingWords) {
    if (state.PendingKey.empty() && random.OneIn(3)) {
        if (!openingWords.empty()) openingWords += ' ';
        if (random.OneIn(2)) openingWords = state.EchoText;
        state.QuestionCandidates.clear();
        if (!state.QuestionInPlay) {
            for (std::size_t i = 0; i < questionKeys.size(); ++i) {
                // A question asked once in the talk is not asked again.
                if (Contains(questionKeys[i], openingWords) && !WasAsked(state, questionKeys[i])) {
                    state.QuestionCandidates.push_back(i);
                }
            }
        }
        if (!state.QuestionCandidates.empty()) {
            const std::size_t pick =
                static_cast<std::size_t>(random.Draw(static_cast<int>(state.QuestionCandidates.size())));
            state.PendingKey = questionKeys[state.QuestionCandidates[pick]];
            state.QuestionInPlay = true;
        }
    }
    if (state.QuestionInPlay && Contains(state.PendingKey, "?")) {
        // The question is a key, folded: it is shown with its Polish letters.
        const Text asked = WithPolishLetters(state.PendingKey);
        controls.AppendLog(state.BotName + ": " + asked);
        stage.Play("Uncertain");
        SpeakLine(stage, asked);
        state.LastQuestion = state.PendingKey;
        if (!WasAsked(state, state.PendingKey)) state.AskedQuestions.push_back(state.PendingKey);
    }
}

}  // namespace velmor
