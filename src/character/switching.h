// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Swapping the character for another one while the bot runs.
#include <array>
#include <string_view>

#include "character/stage.h"

namespace velmor {

struct CharacterChoice {
    std::string_view item;  // as the chooser lists it (Windows-1250)
    std::string_view id;
    std::string_view file;
};

inline constexpr std::array<CharacterChoice, 4> kCharacterChoices = {{
    {"Velmor", "velmor", "velmor.acs"},
    {"Robot", "robby", "robby.acs"},
    {"Papuga", "peedy", "peedy.acs"},
    {"D\xBFin", "geenie", "geenie.acs"},
}};

// The disappearing act, then the character of the chooser's row index (none
// for an index outside the rows) brought in at 850, 500. Blocks for 8000 ms.
void CBCharChange(Stage& stage, int index);

}  // namespace velmor
