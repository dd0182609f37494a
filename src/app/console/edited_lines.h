// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Input typed on a terminal, with line editing and history (libedit). The
// edited line is drawn where the chat log's "Ty: " line will stand, and is
// taken away again when Enter sends it, so that the line shows once.
#include <signal.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/console/line_reader.h"

struct editline;
struct history;

namespace velmor::console {

class EditedLines final : public InputLines {
public:
    // nullptr when stdin is no terminal or the editor cannot start on it.
    // It sets the C locale's characters, so it opens before any other thread starts.
    static std::unique_ptr<EditedLines> Open(const char* program);
    ~EditedLines() override;

    bool Next(std::string& line, const std::function<int()>& millisecondsToIdle,
              const std::function<void()>& onIdle) override;

private:
    EditedLines(editline* editor, history* lines, std::FILE* screen, bool eraseSent, bool ansi);
    static int ReadCharacter(editline* editor, wchar_t* character);
    void Idle();
    void ClearLine();
    void Redraw();
    void EraseSentLine(const std::string& line);

    editline* editor_;
    history* history_;
    std::FILE* screen_;  // where the editor draws: the terminal
    bool eraseSent_;     // the chat log goes to the same terminal
    bool ansi_;          // the terminal takes ANSI controls (not TERM=dumb)
    const std::function<int()>* millisecondsToIdle_ = nullptr;
    const std::function<void()>* onIdle_ = nullptr;
    struct sigaction previousResize_ {};
    struct sigaction previousContinue_ {};
};

}  // namespace velmor::console
