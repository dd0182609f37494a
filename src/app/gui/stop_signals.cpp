// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace velmor::gui {
namespace {

// Carries stop signals into the event loop over a socket pair shared by the whole process: the
// handler writes a byte to the first end, a notifier watches the second, and Drain empties it and
// emits. Both ends are -1 while no pair is open.
int gSignalSockets[2] = {-1, -1};

void OnStopSignal(int) {
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t put = ::write(gSignalSockets[0], &byte, 1);
    errno = saved;
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    if (gSignalSockets[0] >= 0) return;  // one owner per process
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalSockets) != 0) {
        gSignalSockets[0] = gSignalSockets[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(gSignalSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::Drain);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    // A closed terminal or a lost session ends the program as SIGTERM does.
    ::sigaction(SIGHUP, &action, nullptr);
}

StopSignals::~StopSignals() {
    // Without a notifier this object installed nothing, so the handlers and sockets of another
    // owner stay.
    if (notifier_ == nullptr) return;
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
    ::close(gSignalSockets[0]);
    ::close(gSignalSockets[1]);
    gSignalSockets[0] = gSignalSockets[1] = -1;
}

void StopSignals::Drain() {
    char bytes[64];
    // Bytes that pile up before the read share one emission: three waiting signals give one
    // stopRequested.
    bool any = false;
    while (::read(gSignalSockets[1], bytes, sizeof bytes) > 0) any = true;
    if (any) emit stopRequested();
}

}  // namespace velmor::gui
