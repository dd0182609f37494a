// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the user does to a character on the desktop, as the front end hears
// it. The agent tells it from the event loop, never inside a request call,
// so a handler may make requests of its own.

namespace velmor {

class AgentEvents {
public:
    virtual ~AgentEvents() = default;
    // Either button on a figure, without dragging it.
    virtual void AgentClicked() = 0;
    // The user dragged a figure and let go.
    virtual void AgentDragCompleted() = 0;
    // A figure's window changed position (glides and drags); most front ends
    // need not hear of it.
    virtual void AgentMoved() {}
};

}  // namespace velmor
