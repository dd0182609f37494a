// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The one list of the shipped characters, as characters/characters.list
// holds it: the build makes its lines (character/character_list.inc) from
// that file and installs every file it names. The chooser lists them in
// this order, the first is the one a session starts with, and the tests load
// and draw each. A new character is a line of that file and its art
// (tools/agent/make_characters.py, characters/<file>).
#include <array>
#include <string_view>

namespace velmor {

struct CharacterChoice {
    std::string_view item;  // as the chooser lists it (Windows-1250)
    std::string_view id;
    std::string_view file;  // in characters/
};

inline constexpr auto kCharacterChoices = std::to_array<CharacterChoice>({
#include "character/character_list.inc"
});

}  // namespace velmor
