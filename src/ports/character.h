// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the system asks of an animated character and of the agent that hosts
// it. Every request returns at once; the agent carries requests out in order.
// Texts are Windows-1250 and pass to the agent unchanged (speech tags such as
// "\Vol=1\" and "|" alternatives included). Failures on this side are silent.
#include <string>
#include <string_view>

namespace velmor {

class Character {
public:
    virtual ~Character() = default;

    virtual void Show() = 0;  // with the showing animation; nothing when shown
    virtual void Hide() = 0;  // with the hiding animation; nothing when hidden
    virtual void Play(std::string_view animation) = 0;
    virtual void Speak(std::string_view text) = 0;
    virtual void Think(std::string_view text) = 0;
    virtual void Stop() = 0;  // ends the latest request, then "RestPose"
    // Glides the top-left corner to x, y over 1000 ms; showFirst shows a
    // hidden character first (the two-argument form).
    virtual void MoveToXY(int x, int y, bool showFirst) = 0;
    virtual void SetSoundEffectsOn(bool on) = 0;
    virtual int GetLeft() = 0;
    virtual int GetTop() = 0;
};

class Agent {
public:
    virtual ~Agent() = default;

    virtual void Connect() = 0;
    // Loads file (found by bare name, then in the installed characters
    // folder) under id, hidden until shown. A failed load leaves no
    // character under that id.
    virtual void Load(std::string_view id, std::string_view file) = 0;
    // The character loaded under id, case-insensitively; nullptr when absent.
    virtual Character* Find(std::string_view id) = 0;
    virtual void UnloadAll() = 0;
};

}  // namespace velmor
