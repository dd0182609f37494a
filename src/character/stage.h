// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The engine's side of the character: the agent and the character in use,
// reached through one object that does nothing while no character is loaded,
// and that tells an optional observer of every request and wait (the
// console's agent log, the tests' recorder) in the order they are made.
#include <string>
#include <string_view>

#include "character/character.h"
#include "text/text.h"

namespace velmor {

class Waits {
public:
    virtual ~Waits() = default;
    // Blocks the turn for ms milliseconds.
    virtual void Wait(int ms) = 0;
};

// Sees every request as one line: "Play Explain", "Speak \Vol=1\...",
// "MoveToXY 850 500 false", "Wait 2000" (texts in Windows-1250).
class RequestObserver {
public:
    virtual ~RequestObserver() = default;
    virtual void Request(const Text& line) = 0;
};

class Stage final : public Character {
public:
    Stage(Agent& agent, Waits& waits, RequestObserver* observer = nullptr);

    // The agent's operations.
    void Connect();
    void Load(std::string_view id, std::string_view file);
    void UnloadAll();
    // Makes the character loaded under id the one in use (none when absent).
    void UseCharacter(std::string_view id);
    bool HasCharacter() const { return current_ != nullptr; }

    void Wait(int ms);
    // The message box of the magic trick, announced like a request.
    void Dialog(const Text& text);

    void Show() override;
    void Hide() override;
    void Play(std::string_view animation) override;
    void Speak(std::string_view text) override;
    void Think(std::string_view text) override;
    void Stop() override;
    void MoveToXY(int x, int y, bool showFirst) override;
    void SetSoundEffectsOn(bool on) override;
    int GetLeft() override;
    int GetTop() override;

private:
    void Tell(const Text& line);

    Agent& agent_;
    Waits& waits_;
    RequestObserver* observer_;
    Character* current_ = nullptr;
};

}  // namespace velmor
