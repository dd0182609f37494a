// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/fallback.h"

#include <array>

#include "conversation/speech.h"
#include "language/remark_fit.h"
#include "language/spelling.h"
#include "language/word_chain.h"

namespace velmor {
namespace {

// Answers in up to two steps: one reply, then perhaps a generated remark. With a question in play
// the reply is an acknowledgement and QuestionOpen is cleared; otherwise it is a stock line or the
// oldest kept reply. Entries 28 and 31 are empty in kStockLines, so they must be caught here
// before the table is read.
Text StockLine(int index, std::string_view input, std::string_view previousReply) {
    if (index == 28) return "mowisz ze: " + Text(input) + " dla czego?";
    if (index == 31) return "czy to ma zwiazek z tym ze " + Text(previousReply) + " ?";
    return Text(kStockLines[static_cast<std::size_t>(index)]);
}

}  // namespace

void FallbackReply(ConversationState& state, const GeneratorTable& generator, Random& random, Controls& controls,
                   Stage& stage, std::string_view input, std::string_view line) {
    state.FallbackUsed = true;
    if (state.QuestionInPlay) {
        const Text text(kAcknowledgements[static_cast<std::size_t>(random.Draw(9))]);
        SayLine(stage, controls, state.BotName, text);
        state.QuestionOpen = false;
    } else {
        // Drawn even when a kept reply then takes its place, so the number of draws does not
        // depend on the queue.
        Text text = StockLine(random.Draw(32), input, state.PreviousReply);
        // The oldest kept reply is said first.
        if (!state.DeferredReplies.empty()) {
            text = std::move(state.DeferredReplies.front());
            state.DeferredReplies.pop_front();
        }
        SayReply(stage, controls, state.BotName, text);
    }
    if (state.ChainCursor != 0) {
        // With no reply to belong to, the remark needs only to be a sentence.
        const Text remark = GenerateSentence(state.ChainCursor, generator, random);
        // The remark is judged as generated; Polish letters are put in only once it has passed.
        if (IsSentenceRemark(remark, {line, input, {}}))
            SayLine(stage, controls, state.BotName, WithPolishLetters(remark));
    }
}

}  // namespace velmor
