// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Where the character stands on the screen. The engine places it in the
// coordinates the window was designed in ("800, 500" beside a window at
// 294, 315) and then moves it by the window's own moves. This layer, between
// the engine and the desktop agent, puts those places on the real screen:
// shifted with the window from its design place, clear of the input line
// and the check boxes, and never off the screen. What the engine asks for
// (and so what an agent log shows) stays exactly as it was.
//
// Does not move the window, and knows nothing of what the character does.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ports/character.h"

namespace velmor::gui {

// The window as the placement sees it, in screen pixels.
struct FormPlace {
    QPoint form;        // the window's top-left corner now (as the engine reads it)
    QPoint remembered;  // where the engine last saw it (LastFormLeft, LastFormTop)
    QRect keepClear;    // the input line and the check boxes
    QRect beside;       // the window's client area, to stand beside when there is no room above the band
    QRect screen;       // the part of the window's screen that windows may use
};

// The top-left corner for a figure of size at topLeft, kept on screen and
// off keepClear: lifted above the band, else put beside the window, and
// pushed onto the screen last (being seen matters most).
QPoint FitFigure(QPoint topLeft, QSize size, const FormPlace& place);

class PlacedCharacter;

class CharacterPlacement final : public Agent {
public:
    using PlaceSource = std::function<FormPlace()>;
    // The size of a loaded character's picture (an empty size when unknown).
    using SizeOf = std::function<QSize(Character&)>;

    CharacterPlacement(Agent& agent, PlaceSource place, SizeOf sizeOf);
    ~CharacterPlacement() override;

    void Connect() override;
    void Load(std::string_view id, std::string_view file) override;
    Character* Find(std::string_view id) override;
    void UnloadAll() override;

    // Moves made between these two are the follow step's: by the window's
    // move, from where the character stands. Any other move is a place
    // from the window's design.
    void BeginFollow();
    void EndFollow();

private:
    friend class PlacedCharacter;
    void MoveFor(PlacedCharacter& character, int x, int y, bool showFirst);
    QSize SizeFor(Character& inner) const;

    Agent& agent_;
    PlaceSource place_;
    SizeOf sizeOf_;
    std::map<std::string, std::unique_ptr<PlacedCharacter>> placed_;
    // The part of the last design place's shift that the engine's next
    // follow step will ask for again (the window's move it has not seen).
    QPoint pending_;
    bool following_ = false;
    bool followMoved_ = false;
    PlacedCharacter* followed_ = nullptr;
};

}  // namespace velmor::gui
