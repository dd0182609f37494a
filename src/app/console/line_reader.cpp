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
        if (StopRequested()) return false;
        if (interactive_) {
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            const int ready = ::poll(&fd, 1, millisecondsToIdle());
            if (ready < 0) {
                if (errno == EINTR) continue;
                eof_ = true;
                continue;
            }
            if (ready == 0) {
                onIdle();
                continue;
            }
        }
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
