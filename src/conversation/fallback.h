// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
#include <array>
#include <string_view>
// The answer when the dictionary has none: an acknowledgement, a kept reply
// or a stock line, and a generated remark when the chain has a cursor and
// the remark is a sentence (line: the user's line, input: the line answered).
#include <string_view>

#include "conversation/state.h"
#include "knowledge/generator_table.h"
#include "ports/controls.h"
#include "ports/random.h"
#include "ports/stage.h"

namespace velmor {

// The fallback's own lines: acknowledgements, and stock lines (28 and 31
// are built from the input and the previous reply instead).
inline constexpr std::array<std::string_view, 9> kAcknowledgements = {
    "aha",
    "rozumiem",
    "czaje",
    "interesujace",
    "powiesz mi o tym cos jeszcze?",
    "ciekawe powiedz mi o tym cos wiecej",
    "ciekawe, chce sie dowiedzie o tym wiecej",
    "spox",
    "spoko",
};
inline constexpr std::array<std::string_view, 32> kStockLines = {
    ":D",
    ":P",
    "srednio Cie teraz zrozumialem powiedz to w inny sposob",
    "wszystko z Toba OK?",
    "dobrze, ze o tym mowisz",
    "hehe",
    "spoko",
    "powiedz cos ciekawego",
    "fajnie mi sie z toba rozmawia wiesz?",
    "no i co?",
    "ciekawy z Ciebie rozmowca heheh :P",
    "ciekawe powiedz mi o tym cos wiecej",
    "ciekawe, chce sie dowiedzie o tym wiecej",
    "wiesz jak nudno gadac z ludzmi cale dnie??",
    "powiedz mi o tym",
    "powiedz cos jeszcze",
    "no to fajnie :)",
    "ale czad",
    "ciekawa rozmowa, bardzo ciekawa",
    "a swistak siedzi bo sreberka byly kradzione :)",
    "a swistak siedzi bo mu dupa przymarzla od mrozow XD",
    "a lyzka na to niemozliwe :)",
    "no i co z tego?",
    "aha i wszystko jasne :)",
    "aha",
    "hmm...",
    "spox",
    "ale dzisiaj dziwne teksty zapodajesz :P",
    "",
    "czyli?",
    "co masz na mysli?",
    "",
};

void FallbackReply(ConversationState& state, const GeneratorTable& generator, Random& random, Controls& controls,
                   Stage& stage, std::string_view input, std::string_view line);

}  // namespace velmor
