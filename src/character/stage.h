// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The stage over an agent: requests go to the character in use (nothing
// while none is loaded), and an optional observer (the console's agent log,
// the tests' recorder) is told of every request and wait in the order they
// are made.
#include <string>
#include <string_view>

#include "ports/character.h"
#include "ports/request_observer.h"
#include "ports/stage.h"
#include "ports/waits.h"
#include "text/text.h"

namespace velmor {

class AgentStage final : public Stage {
public:
    AgentStage(Agent& agent, Waits& waits, RequestObserver* observer = nullptr);

    void Connect() override;
    void Load(std::string_view id, std::string_view file) override;
    void UnloadAll() override;
    void UseCharacter(std::string_view id) override;
    bool HasCharacter() const override { return current_ != nullptr; }

    void Wait(int ms) override;
    void Dialog(const Text& text) override;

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
