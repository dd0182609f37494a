// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// SIGINT, SIGTERM and SIGHUP ask the console to close as end of input would.
#include <csignal>

namespace velmor::console {

// Set by the handler; the reader and the main loop look at it.
bool StopRequested();
void InstallStopSignals();

// Readable once a signal the console cares about has come, so that a wait
// for input sees it even when it came just before the wait began; -1 when
// it could not be made. DrainSignalWake empties it before looking at the flags.
int SignalWakeFd();
void DrainSignalWake();
// For signal handlers (safe in one): makes SignalWakeFd readable.
void WakeOnSignal();

}  // namespace velmor::console
