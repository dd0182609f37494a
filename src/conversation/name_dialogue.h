// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Asking the user's name and reading the answer.
#include <array>
#include <string_view>

#include "conversation/state.h"
#include "knowledge/dictionary.h"
#include "ports/controls.h"
#include "ports/random.h"
#include "ports/stage.h"

namespace velmor {

// The name question, one of four, logged as it stands.
inline constexpr std::array<std::string_view, 4> kNameQuestions = {
    "Velmor: jak sie nazywasz?",
    "Velmor: jak masz na imie?",
    "Velmor: podaj mi swoje imie",
    "Velmor: przedstaw sie",
};
// What the bot says of a name it does not know, one of five.
inline constexpr std::array<std::string_view, 5> kUnknownNameLines = {
    "hmm nie znam takiego imienia",
    "nie znam takiego imienia to chyba twoja ksywka",
    "masz nietypowe imie",
    "jestes pierwsza osoba o takim imieniu z ktora gadam",
    "chyba cos nie tak z tym imieniem",
};
// The fixed words of the other lines of the dialogue, around the name it
// heard: for the checker, which asks that a rejoinder follows something the
// bot can say (a test holds them to what the dialogue says).
inline constexpr std::array<std::string_view, 7> kNameCommentWords = {
    "to bardzo ladne imie :D",
    "tak znam takie imie",
    "bardzo ladnie sie nazywasz",
    "juz rozmawialem z kims takim",
    "Widze ze jestes kobieta, cieszy mnie to bardzo, lubie rozmawiac z kobietami :)",
    "ja jestem ",
    "dobrze, nie musisz m\xF3wi\xE6",
};

// Asks for the name and waits for it (AwaitingName).
void AskName(ConversationState& state, Random& random, Controls& controls, Stage& stage);

// The line read as the answer; known: the input looked up in the names file.
// True when the turn goes on (the user refused to give a name). An answer
// without a known name that declines ("nie powiem", "a co cie to", ...) or
// asks a question back is no name: the question comes back after the next
// stock reply.
bool AnswerName(ConversationState& state, Random& random, Controls& controls, Stage& stage, std::string_view input,
                const KnownName& known);

}  // namespace velmor
