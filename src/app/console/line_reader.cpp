#include "app/console/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "app/console/stop_signals.h"

namespace velmor::console {

LineReader::LineReader() : interactive_(::isatty(STDIN_FILENO) == 1) {}

bool LineReader::Next(std::string& line, const std::function<int()>& millisecondsToIdle,
                      const std::function<void()>& onIdle) {
    while (true) {
        const std::size_t lf = buffer_.find('\n', scanned_);
        if (lf != std::string::npos) {
            line.assign(buffer_, 0, lf);
            buffer_.erase(0, lf + 1);
            scanned_ = 0;
            return true;
        }
        scanned_ = buffer_.size();
        if (eof_) {
            if (buffer_.empty()) return false;
            line.swap(buffer_);
            buffer_.clear();
            scanned_ = 0;
            return true;
        }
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
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }
}

}  // namespace velmor::console
