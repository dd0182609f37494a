// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/console/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/console/stop_signals.h"

namespace velmor::console {

void WarnCutLine() {
    std::fprintf(stderr, "velmor-console: a line longer than 1 MiB was cut there; the rest of it was dropped\n");
    std::fflush(stderr);
}

LineReader::LineReader() : interactive_(::isatty(STDIN_FILENO) == 1) {}

bool LineReader::Next(std::string& line, const std::function<int()>& millisecondsToIdle,
                      const std::function<void()>& onIdle) {
    TakenLine taken;
    while (true) {
        if (lines_.Take(taken) || (eof_ && lines_.TakeLast(taken))) {
            if (taken.cut) WarnCutLine();
            line = std::move(taken.text);
            return true;
        }
        if (eof_) return false;
        DrainSignalWake();
        if (StopRequested()) return false;
        // Waits for input or a signal, so that a stop that comes just
        // before the wait is not missed; on a terminal, for the idle time too.
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
        const int ready = ::poll(fds, 2, interactive_ ? millisecondsToIdle() : -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            eof_ = true;
            continue;
        }
        if (ready == 0) {
            onIdle();
            continue;
        }
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;
        char chunk[1 << 16];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            eof_ = true;
        } else if (got == 0) {
            eof_ = true;
        } else {
            lines_.Append(std::string_view(chunk, static_cast<std::size_t>(got)));
        }
    }
}

}  // namespace velmor::console
