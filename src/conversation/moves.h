// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The moves a turn is made of. Each works on the session's knowledge and
// conversation state; the turn calls them at fixed points.
#include <string_view>

#include "conversation/session.h"

namespace velmor {

// Whether the normalised line is a whole integer literal: leading spaces,
// then a signed decimal in 32 bits, or "$", "x" or "0x" and at most eight
// significant hexadecimal digits; nothing after it.
bool IsIntegerLiteral(std::string_view input);
void NumberGame(Session& session);

Text DictionaryScan(Session& session, std::string_view input);

void AskName(Session& session);
// True when the turn goes on (the user refused to give a name).
bool AnswerName(Session& session, std::string_view input);

void LearnAnswer(Session& session, std::string_view input);
void LearnUnansweredQuestion(Session& session, std::string_view input);
void LearnLongQuestion(Session& session, std::string_view input);
void LearnFromShortReply(Session& session, std::string_view input, std::string_view reply);
void QuestionStep(Session& session, Text& openingWords);

void FallbackReply(Session& session, std::string_view input);

}  // namespace velmor
