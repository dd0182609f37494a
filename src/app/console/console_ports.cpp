// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/console/console_ports.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "app/common/idle_interval.h"
#include "app/common/terminal_text.h"
#include "text/failure.h"
#include "text/utf8.h"

namespace velmor::console {

void WriteUtf8Line(std::FILE* out, std::string_view windows1250) {
    const std::string utf8 = ToUtf8(windows1250);
    std::fwrite(utf8.data(), 1, utf8.size(), out);
    std::fputc('\n', out);
}

void AgentLog::Request(const Text& line) {
    if (file_ != nullptr && !failed_) WriteUtf8Line(file_, line);
}

std::string AgentLog::Flush() {
    if (file_ == nullptr || failed_) return {};
    if (std::fflush(file_) == 0 && std::ferror(file_) == 0) return {};
    const int error = errno;
    failed_ = true;
    return "cannot write agent log " + name_ + ": " + ErrorText(error);
}

void ConsoleWaits::Wait(int ms) {
    if (skip_ || ms <= 0) return;
    // Sleeps through signals: a turn runs to its end before the close.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ConsoleControls::AppendLog(const Text& line) {
    log_.push_back(line);
    if (outputClosed_) return;
    if (toTerminal_) {
        const std::string shown = frontend::ShownOnTerminal(ToUtf8(line));
        std::fwrite(shown.data(), 1, shown.size(), stdout);
        std::fputc('\n', stdout);
    } else {
        WriteUtf8Line(stdout, line);
    }
    // A reader that went away (a pipe into "head") ends the conversation;
    // the close still saves. Any other failed write ends it too, but is an
    // error the user must hear of.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        outputClosed_ = true;
        const int error = errno == 0 ? EIO : errno;
        if (error != EPIPE) outputError_ = ErrorText(error);
    }
}

ConsoleControls::ConsoleControls(const Options& options)
    : options_(options), toTerminal_(::isatty(STDOUT_FILENO) == 1) {
    RestartIdleTimer();
}

void ConsoleControls::RestartIdleTimer() {
    idleDue_ = Clock::now() + std::chrono::milliseconds(frontend::kIdleIntervalMs);
}

int ConsoleControls::MillisecondsToIdle() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(idleDue_ - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace velmor::console
