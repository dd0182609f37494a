// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/help_turn.h"

#include "conversation/dictionary_scan.h"
#include "conversation/speech.h"
#include "language/expand_reply.h"
#include "text/text.h"

namespace velmor {

bool IsHelpEntry(std::string_view replyList) {
    bool any = false;
    std::size_t from = 0;
    while (from < replyList.size()) {
        std::size_t end = replyList.find(';', from);
        if (end == std::string_view::npos) end = replyList.size();
        const std::string_view alternative = replyList.substr(from, end - from);
        if (!alternative.empty()) {
            if (!BeginsWith(alternative, kHelpTag)) return false;
            any = true;
        }
        from = end + 1;
    }
    return any;
}

namespace {

// Says the reply of line index quietly: no gestures drawn from its words,
// one calm one, then the line that closes the exchange.
void AnswerFromLine(ConversationState& state, const Knowledge& knowledge, Random& random, Controls& controls,
                    Stage& stage, std::string_view input, std::size_t index) {
    const Text reply = ReplyOfLine(state, knowledge, controls, random, input, index);
    SayLine(stage, controls, state.BotName, reply);
    stage.Play("Acknowledge");
    // The bot's own question, if one was pending, waits: this line is no answer to it.
    state.PendingKey.clear();
    state.QuestionInPlay = false;
    controls.AppendLog("");
    controls.ClearInput();
}

}  // namespace

bool AnswerWithHelp(ConversationState& state, Knowledge& knowledge, Random& random, Controls& controls, Stage& stage,
                    std::string_view input) {
    const Dictionary& dictionary = knowledge.dictionary;
    state.AnsweredWithHelp = false;
    if (const auto first = FirstMatchingLine(knowledge, input, LinesPart::Ordinary);
        first && IsHelpEntry(dictionary[*first].ReplyList())) {
        AnswerFromLine(state, knowledge, random, controls, stage, input, *first);
        state.CareTurnsLeft = kCareTurns;
        state.AnsweredWithHelp = true;
        return true;
    }
    if (state.CareTurnsLeft <= 0) return false;
    --state.CareTurnsLeft;
    const auto followUp = FirstMatchingLine(knowledge, input, LinesPart::FollowUp);
    if (!followUp) {
        // Another topic: the talk goes on as usual.
        state.CareTurnsLeft = 0;
        return false;
    }
    AnswerFromLine(state, knowledge, random, controls, stage, input, *followUp);
    state.AnsweredWithHelp = true;
    return true;
}

}  // namespace velmor
