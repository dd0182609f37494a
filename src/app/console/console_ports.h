// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The console's side of the session's ports: the chat log on stdout, the
// agent log, the waits and the check boxes given by the options.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <string>
#include <vector>

#include "app/console/options.h"
#include "conversation/session.h"
#include "ports/controls.h"
#include "ports/request_observer.h"
#include "ports/waits.h"

namespace velmor::console {

void WriteUtf8Line(std::FILE* out, std::string_view windows1250);

// The requests to the character, written to file (none when null), which
// the user knows as name. A write that fails ends the log: the user is told
// once, and the run's exit status says so.
class AgentLog final : public RequestObserver {
public:
    AgentLog(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
    void Request(const Text& line) override;
    // Writes out what was asked; the failure, once, for the user, or "".
    std::string Flush();
    bool Failed() const { return failed_; }

private:
    std::FILE* file_;
    std::string name_;
    bool failed_ = false;
};

class ConsoleWaits final : public Waits {
public:
    explicit ConsoleWaits(bool skip) : skip_(skip) {}
    void Wait(int ms) override;

private:
    bool skip_;
};

class ConsoleControls final : public Controls {
public:
    explicit ConsoleControls(const Options& options);

    void AppendLog(const Text& line) override;
    std::vector<Text> LogLines() const override { return log_; }
    void ClearInput() override {}
    bool LearnChecked() const override { return options_.learn; }
    bool RandomQuestionsChecked() const override { return options_.randomQuestions; }
    bool ChainSteppingChecked() const override { return options_.chainStepping; }
    bool NoSwearingChosen() const override { return options_.noSwearing; }
    void RestartIdleTimer() override;
    // The dialog counts as closed at once.
    void ShowMessage(const Text&) override {}

    int MillisecondsToIdle() const;
    void IdleTicked() { RestartIdleTimer(); }
    // Whether stdout has stopped taking lines.
    bool OutputClosed() const { return outputClosed_; }
    // Why, when it was not a reader that went away (a full disk, an I/O
    // error): the system's text; "" otherwise.
    const std::string& OutputError() const { return outputError_; }

private:
    using Clock = std::chrono::steady_clock;
    const Options& options_;
    std::vector<Text> log_;
    Clock::time_point idleDue_;
    bool outputClosed_ = false;
    std::string outputError_;
    bool toTerminal_;  // control characters are shown, not sent (terminal_text.h)
};

}  // namespace velmor::console
