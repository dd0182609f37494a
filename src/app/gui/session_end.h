// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The ways a desktop session ends the program other than the close button:
// a logout, the application quitting, SIGTERM, SIGINT or SIGHUP. Each closes the
// window as the close button does, so the close saves; a logout is refused
// when the save failed and the session manager lets us ask.
namespace velmor::gui {

class StopSignals;
class TFMain;

void CloseOnSessionEnd(TFMain& window, StopSignals& stopSignals);

}  // namespace velmor::gui
