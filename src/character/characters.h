// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The one list of the shipped characters. The chooser lists them in this
// order; the build installs the files named here (src/agent/CMakeLists.txt
// reads the lines below, so each stays on one line in this form), and the
// tests load and draw each. A new character is a line here and its art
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
    {"Velmor", "velmor", "velmor.acs"},
    {"Robot", "robby", "robby.acs"},
    {"Papuga", "peedy", "peedy.acs"},
    {"D\xBFin", "geenie", "geenie.acs"},
});

}  // namespace velmor
