// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What Qt's window flags do not say on X11: that the character's windows
// belong in no task bar and no pager. Set before each showing, because a
// window manager forgets a window's state when it is hidden.
#include <cstdint>

class QWidget;
class QWindow;
struct xcb_connection_t;

namespace velmor::agent {

// The X connection Qt draws through; null on other platforms.
xcb_connection_t* X11Connection();
// The atom of that name on connection (made when missing); 0 when it fails.
std::uint32_t X11Atom(xcb_connection_t* connection, const char* name);

// Does nothing on other platforms.
void KeepOffTaskbar(QWidget* window);

// Marks window as belonging to owner, so that a stacking window manager
// keeps it above owner whatever raises owner (a click, a double click, a
// box owner opens). Null owner: belongs to nobody. Set before each showing.
void StandInFrontOf(QWidget* window, QWindow* owner);

}  // namespace velmor::agent
