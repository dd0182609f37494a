// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A character that shows nothing: every request is accepted and dropped, and
// only its position is kept, so moves and the follow step still add up. Used
// where no desktop exists (the console) and by tests and benchmarks.
#include "ports/character.h"

namespace velmor {

class NullCharacter final : public Character {
public:
    void Show() override {}
    void Hide() override {}
    void Play(std::string_view) override {}
    void Speak(std::string_view) override {}
    void Think(std::string_view) override {}
    void Stop() override {}
    void MoveToXY(int x, int y, bool) override {
        left_ = x;
        top_ = y;
    }
    void SetSoundEffectsOn(bool) override {}
    int GetLeft() override { return left_; }
    int GetTop() override { return top_; }

private:
    int left_ = 0;
    int top_ = 0;
};

}  // namespace velmor
