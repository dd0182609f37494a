// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The console's side of the session's ports: the chat log on stdout, the
// agent log, the waits and the check boxes given by the options.
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/console/options.h"
#include "conversation/session.h"
#include "ports/controls.h"
#include "ports/request_observer.h"
#include "ports/waits.h"

namespace velmor::console {

void WriteUtf8Line(std::FILE* out, std::string_view windows1250);

class AgentLog final : public RequestObserver {
public:
    explicit AgentLog(std::FILE* file) : file_(file) {}
    void Request(const Text& line) override;
    void Flush();

private:
    std::FILE* file_;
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

private:
    using Clock = std::chrono::steady_clock;
    const Options& options_;
    std::vector<Text> log_;
    Clock::time_point idleDue_;
    bool outputClosed_ = false;
    bool toTerminal_;   // control characters are shown, not sent (terminal_text.h)
};

}  // namespace velmor::console
