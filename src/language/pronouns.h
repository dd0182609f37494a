// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Two small transformations of the user's text: folding Polish letters to
// plain ASCII (so keys written without diacritics match), and swapping first
// and second person so an echo of the user's words speaks from the bot's side.
#include <array>
#include <string_view>

#include "text/polish_letters.h"
#include "text/text.h"

namespace velmor {

struct PronounSwap {
    std::string_view from;
    std::string_view to;
};

// Searched in this order; "bede" stands twice so that one pass can turn two
// occurrences of it.
inline constexpr std::array<PronounSwap, 14> PronounSwapTable = {{
    {"moi", "twoi"},
    {"moj", "twoj"},
    {"twoi", "moi"},
    {"twoj", "moj"},
    {"mna", "toba"},
    {"toba", "mna"},
    {"ciebie", "mnie"},
    {"tobie", "mnie"},
    {"mnie", "tobie"},
    {"bede", "bedziesz"},
    {"bedziesz", "bede"},
    {"bede", "bedziesz"},
    {" mi ", " ci "},
    {"bylem", "byles/as"},
}};

// Replaces forms pass after pass until a pass replaces nothing. A replaced
// span is never taken up again, by a later entry or a later pass.
void SwapPronouns(Text& text);

}  // namespace velmor
