// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The character as the conversation speaks to it: the agent's operations and
// the character in use, reached through one object that does nothing while no
// character is loaded, plus the turn's pauses and the magic trick's message
// box, announced like requests.
#include <string_view>

#include "ports/character.h"
#include "text/text.h"

namespace velmor {

class Stage : public Character {
public:
    // The agent's operations.
    virtual void Connect() = 0;
    virtual void Load(std::string_view id, std::string_view file) = 0;
    virtual void UnloadAll() = 0;
    // Makes the character loaded under id the one in use (none when absent).
    virtual void UseCharacter(std::string_view id) = 0;
    virtual bool HasCharacter() const = 0;

    virtual void Wait(int ms) = 0;
    // The message box of the magic trick, announced like a request.
    virtual void Dialog(const Text& text) = 0;
};

}  // namespace velmor
