// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/fallback.h"

#include <array>

#include "conversation/speech.h"
#include "language/word_chain.h"

namespace velmor {
namespace {

// Answers when the dictionary has no reply. With a question in play the bot only acknowledges what
// was said; otherwise it says the oldest kept reply or, with none kept, a stock line. Either way a
// generated sentence follows as a second line if the word chain has a cursor.
constexpr std::array<std::string_view, 9> kAcknowledgements = {
    "aha", "rozumiem", "czaje", "interesujace", "powiesz mi o tym cos jeszcze?",
    "ciekawe powiedz mi o tym cos wiecej", "ciekawe, chce sie dowiedzie o tym wiecej", "spox", "spoko",
};

// Slots 28 and 31 of the table are empty because those two lines are built from the conversation:
// at 28 the input "pada" gives "mowisz ze: pada dla czego?", and 31 quotes the previous reply.
// Adding or moving lines means keeping these indexes, the array size and the caller's Draw(32) in
// step.
Text StockLine(int index, std::string_view input, std::string_view previousReply) {
    static constexpr std::array<std::string_view, 32> kStock = {
        ":D", ":P", "srednio Cie teraz zrozumialem powiedz to w inny sposob", "wszystko z Toba OK?",
        "dobrze, ze o tym mowisz", "hehe", "spoko", "powiedz cos ciekawego",
        "fajnie mi sie z toba rozmawia wiesz?", "no i co?", "ciekawy z Ciebie rozmowca heheh :P",
        "ciekawe powiedz mi o tym cos wiecej", "ciekawe, chce sie dowiedzie o tym wiecej",
        "wiesz jak nudno gadac z ludzmi cale dnie??", "powiedz mi o tym", "powiedz cos jeszcze",
        "no to fajnie :)", "ale czad", "ciekawa rozmowa, bardzo ciekawa",
        "a swistak siedzi bo sreberka byly kradzione :)", "a swistak siedzi bo mu dupa przymarzla od mrozow XD",
        "a lyzka na to niemozliwe :)", "no i co z tego?", "aha i wszystko jasne :)", "aha", "hmm...", "spox",
        "ale dzisiaj dziwne teksty zapodajesz :P", "", "czyli?", "co masz na mysli?", "",
    };
    if (index == 28) return "mowisz ze: " + Text(input) + " dla czego?";
    if (index == 31) return "czy to ma zwiazek z tym ze " + Text(previousReply) + " ?";
    return Text(kStock[static_cast<std::size_t>(index)]);
}

}  // namespace

void FallbackReply(ConversationState& state, const GeneratorTable& generator, Random& random, Controls& controls,
                   Stage& stage, std::string_view input) {
    state.FallbackUsed = true;
    // Kept replies stay queued in this branch. QuestionOpen is closed here, but QuestionInPlay is
    // left as it was.
    if (state.QuestionInPlay) {
        const Text text(kAcknowledgements[static_cast<std::size_t>(random.Draw(9))]);
        SayLine(stage, controls, state.BotName, text);
        state.QuestionOpen = false;
    } else {
        // Drawn even when a kept reply then replaces it, so the random sequence advances equally
        // in both cases.
        Text text = StockLine(random.Draw(32), input, state.PreviousReply);
        // The oldest kept reply is said first.
        if (!state.DeferredReplies.empty()) {
            // The text is moved out before pop_front destroys the element it came from.
            text = std::move(state.DeferredReplies.front());
            state.DeferredReplies.pop_front();
        }
        SayReply(stage, controls, state.BotName, text);
    }
    // A cursor of 0 means the chain has nowhere to start, so no sentence is generated.
    if (state.ChainCursor != 0) {
        SayLine(stage, controls, state.BotName, GenerateSentence(state.ChainCursor, generator, random));
    }
}

}  // namespace velmor
