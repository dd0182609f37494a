// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <algorithm>

#include "conversation/moves.h"
#include "conversation/speech.h"
#include "conversation/normalise.h"
#include "language/pronouns.h"
#include "language/word_chain.h"
#include "text/case_fold.h"

namespace velmor {
namespace {

void ThinkRemark(Session& session, bool suggestFirst) {
    const Text sentence = GenerateSentence(session.state.ChainCursor, session.knowledge.generator, session.random);
    session.controls.AppendLog(session.state.BotName + ": " + sentence);
    if (suggestFirst) session.stage.Play("Suggest");
    session.stage.Think(sentence);
}

}  // namespace

void Session::Turn(const Text& typed) {
    // A NUL would end the knowledge file it is learned into at the next start.
    Text rawInput = typed;
    rawInput.erase(std::remove(rawInput.begin(), rawInput.end(), '\0'), rawInput.end());

    // Stage 1: read and normalise.
    Text input = NormaliseLine(rawInput);
    controls.RestartIdleTimer();
    controls.AppendLog("Ty: " + rawInput);

    // Stage 2: the number game.
    if (input != "xd" && IsIntegerLiteral(input)) {
        NumberGame(*this);
        return;
    }
    // Stage 3: the answer to the name question.
    if (state.AwaitingName && !AnswerName(*this, input)) return;
    // Stage 4: the name question.
    if (!state.NameSettled && state.FallbackUsed) {
        AskName(*this);
        return;
    }

    // Stage 5: learning.
    if (!state.PendingKey.empty()) LearnAnswer(*this, input);

    // Stage 6: asking back.
    if (!Contains(input, "na tym") &&
        (Contains(input, "a ty") || Contains(input, "a u ciebie") || Contains(input, "a twoj"))) {
        input = state.LastQuestion;
        stage.Play("Think");
    }
    if (Contains(input, "na przyklad") || Contains(input, "czyli")) {
        input = state.PendingKey;
        stage.Play("Think");
    }

    // Stage 7: reset.
    state.PendingKey.clear();
    state.QuestionInPlay = false;

    // Stage 8: the word chain.
    Text openingWords = LearnWordChain(input, knowledge.generator, {state.EchoText, state.ChainCursor},
                                       controls.ChainSteppingChecked(), random, knowledge.journal);

    // Stage 9: the dictionary scan, then the pause.
    const Text reply = DictionaryScan(*this, input);
    stage.Wait(500 + random.Draw(1000));

    // Stage 11: question marks.
    if (Contains(state.PendingKey, "?") || Contains(reply, "?")) state.QuestionOpen = true;
    if (Contains(reply, "?")) stage.Play("Uncertain");
    if (openingWords == "a ty") openingWords.clear();

    // Stage 12: something interesting.
    if (Contains(input, "cos ciekawego")) {
        stage.Play("Read");
        const Text sentence = GenerateSentence(0, knowledge.generator, random);
        controls.AppendLog(state.BotName + ": " + sentence);
        SpeakLine(stage, sentence);
    }

    // Stage 13: the explanation cue.
    const bool asksWhat = Contains(input, "co to");
    if (!asksWhat && state.QuestionOpen) {
        if (Contains(input, "to ") && !Contains(input, "?")) {
            state.QuestionInPlay = true;
            stage.Play("Write");
            stage.Wait(2000);
        }
    } else if (asksWhat) {
        stage.Play("Read");
    }

    // Stage 14: one reply case.
    const bool question = Contains(input, "?") && !asksWhat;
    if (question && reply.empty()) {
        controls.AppendLog(state.BotName + ": " + input);
        stage.Play("Confused");
        SpeakLine(stage, "...");
        SpeakLine(stage, input);
        stage.Play("Suggest");
        LearnUnansweredQuestion(*this, input);
    } else if (question) {
        SayReply(stage, controls, state.BotName, reply);
        if (random.OneIn(6) && state.ChainCursor != 0) ThinkRemark(*this, true);
        LearnLongQuestion(*this, input);
        QuestionStep(*this, openingWords);
    } else if (reply.empty()) {
        FallbackReply(*this, input);
        QuestionStep(*this, openingWords);
    } else if (reply.size() < 15 || asksWhat) {
        LearnFromShortReply(*this, input, reply);
        SayReply(stage, controls, state.BotName, reply);
        if (random.OneIn(2) && state.ChainCursor != 0) ThinkRemark(*this, false);
        QuestionStep(*this, openingWords);
    } else {
        controls.AppendLog(state.BotName + ": " + reply);
        SpeakLine(stage, reply);
        AnimateLine(stage, controls, reply);
        if (!state.PendingKey.empty() && !input.empty()) {
            state.LastQuestion = state.PendingKey;
            state.QuestionInPlay = true;
        } else if (random.OneIn(4) && state.ChainCursor != 0) {
            ThinkRemark(*this, false);
        }
        QuestionStep(*this, openingWords);
    }

    // Stage 16: the end of an ordinary turn.
    if (Contains(reply, "?")) state.LastQuestion = reply;
    if (!state.Greeted) {
        stage.Play("Greet");
        state.Greeted = true;
    }
    state.PreviousReply = reply;
    controls.AppendLog("");
    controls.ClearInput();
}

}  // namespace velmor
