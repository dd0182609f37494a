// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/console/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace velmor::console {
namespace {

// A signal handler can reach nothing but a flag of this kind.
volatile sig_atomic_t gStopRequested = 0;
// The two ends of the wake pipe; written only by handlers.
int gWake[2] = {-1, -1};

void OnStopSignal(int signalNumber) {
    gStopRequested = 1;
    WakeOnSignal();
    // A second signal during the close ends the program at once; the saves
    // replace files atomically, so the old files stay intact.
    ::signal(signalNumber, SIG_DFL);
}

}  // namespace

bool StopRequested() { return gStopRequested != 0; }

int SignalWakeFd() { return gWake[0]; }

void DrainSignalWake() {
    if (gWake[0] < 0) return;
    char bytes[64];
    while (::read(gWake[0], bytes, sizeof bytes) > 0) {
    }
}

void WakeOnSignal() {
    if (gWake[1] < 0) return;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(gWake[1], &byte, 1);  // a full pipe wakes as well
    errno = saved;
}

void InstallStopSignals() {
    if (gWake[0] < 0 && ::pipe2(gWake, O_NONBLOCK | O_CLOEXEC) != 0) gWake[0] = gWake[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns so the loop can close
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    // A closed terminal or ssh link closes and saves as SIGTERM does.
    ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace velmor::console
