// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The form's controls as the engine sees them. The chat log keeps its lines
// as the engine gave them, so that reading them back gives the same bytes
// even where a byte has no character to show.
#include <vector>

#include "app/gui/dialogs.h"
#include "app/gui/held_keys.h"
#include "app/gui/form_layout.h"
#include "ports/controls.h"

namespace velmor::gui {

class WindowControls final : public Controls {
public:
    WindowControls(const FormWidgets& widgets, Dialogs& dialogs, QWidget& form);

    void AppendLog(const Text& line) override;
    std::vector<Text> LogLines() const override { return lines_; }
    void ClearInput() override;
    bool LearnChecked() const override;
    bool RandomQuestionsChecked() const override;
    bool ChainSteppingChecked() const override;
    bool NoSwearingChosen() const override { return noSwearing_; }
    // The character menu's "Bez przekleństw", as the user last chose it.
    void SetNoSwearing(bool on) { noSwearing_ = on; }
    void RestartIdleTimer() override;
    void ShowMessage(const Text& text) override;

    // The input line's text as the engine takes it.
    Text InputText() const;
    // The keys typed before a message box, given back once the turn is over.
    void GiveBackKeptKeys() { keptKeys_.GiveBack(); }

private:
    const FormWidgets& widgets_;
    Dialogs& dialogs_;
    QWidget& form_;
    KeptKeys keptKeys_;
    std::vector<Text> lines_;
    bool noSwearing_ = false;
};

QString ToQString(const Text& windows1250);
Text FromQString(const QString& text);

}  // namespace velmor::gui
