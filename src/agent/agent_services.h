// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the desktop agent lends each of its characters: chance, the clock, the
// voice, the settings kept by the agent, and who hears the user's events.
#include <functional>

class QWindow;

#include "ports/agent_events.h"
#include "ports/agent_time.h"
#include "ports/random.h"

namespace velmor::agent {

class Voice;

struct AgentServices {
    Random* draw = nullptr;      // "|" alternatives
    Random* idleDraw = nullptr;  // when and which idle gesture
    AgentTime* time = nullptr;
    Voice* voice = nullptr;
    std::function<bool()> voiceOn;
    std::function<void(bool)> setVoiceOn;
    std::function<bool()> noSwearing;  // the menu's "Bez przekleństw"
    std::function<void(bool)> setNoSwearing;
    std::function<void()> showKnowledge;  // the menu's "Co wiem"
    std::function<void()> showHelp;       // the menu's "Pomoc"
    std::function<void()> showAbout;      // the menu's "O programie"
    AgentEvents* events = nullptr;        // clicks, drags and moves
    // The window the characters stand in front of (none: no such window).
    std::function<QWindow*()> owner;
};

}  // namespace velmor::agent
