// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Everything that carries the conversation from one turn to the next. Lives
// from start-up to exit; none of it is saved.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "text/text.h"

namespace velmor {

inline constexpr std::string_view kBotName = "Velmor";
inline constexpr std::string_view kInitialUserName = "...hmm nie podales mi swojego imienia";
// A dictionary full of "$" keys would otherwise keep replies without end.
inline constexpr std::size_t kMostKeptReplies = 10000;

struct ConversationState {
    Text PendingKey;            // key whose line takes the user's next line
    Text LastQuestion = "...";  // answered in place of the line when the user asks back
    Text UserName = Text(kInitialUserName);
    Text BotName = Text(kBotName);
    std::int32_t Mood = 0;
    bool UserIsFemale = false;
    bool AwaitingName = false;
    bool NameSettled = false;
    bool FallbackUsed = false;
    bool QuestionOpen = false;
    bool QuestionInPlay = false;
    bool Greeted = false;
    int NumberReplyCounter = 0;  // 0 ... 3
    Text PreviousReply;
    Text EchoText;
    long long ChainCursor = 0;         // index into the word chain; 0 means none
    Text LastSaid;                     // the bot's lines of the last turn, folded as word keys are
    int CareTurnsLeft = 0;             // turns after a help reply that look at the follow-up section first
    bool AnsweredWithHelp = false;     // the last turn was answered from a help entry or the follow-up section
    std::vector<Text> AskedQuestions;  // the random questions asked in this talk, not to be asked again
    std::deque<Text> DeferredReplies;
    std::vector<std::size_t> QuestionCandidates;
};

// Keeps a "$" key's reply for a later fallback; when the list is full, the
// oldest goes first.
inline bool WasAsked(const ConversationState& state, std::string_view question) {
    for (const Text& asked : state.AskedQuestions) {
        if (asked == question) return true;
    }
    return false;
}

inline void KeepReply(ConversationState& state, Text reply) {
    if (state.DeferredReplies.size() >= kMostKeptReplies) state.DeferredReplies.pop_front();
    state.DeferredReplies.push_back(std::move(reply));
}

}  // namespace velmor
