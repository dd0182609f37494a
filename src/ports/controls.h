// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The front end's controls as the engine sees them: the chat log, the input
// line, the three check boxes, the idle timer and the message dialog.
#include <vector>

#include "text/text.h"

namespace velmor {

class Controls {
public:
    virtual ~Controls() = default;

    virtual void AppendLog(const Text& line) = 0;
    virtual std::vector<Text> LogLines() const = 0;
    virtual void ClearInput() = 0;

    virtual bool LearnChecked() const = 0;            // "Ucz sie z programu"
    virtual bool RandomQuestionsChecked() const = 0;  // "Losowe pytania"
    virtual bool ChainSteppingChecked() const = 0;    // the hidden "---"
    // The character menu's "Bez przekleństw": an angry bot uses mild words.
    // Front ends without the setting keep the curses.
    virtual bool NoSwearingChosen() const { return false; }

    virtual void RestartIdleTimer() = 0;
    // Modal; returns when the user has closed it.
    virtual void ShowMessage(const Text& text) = 0;
};

}  // namespace velmor
