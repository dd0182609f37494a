// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the window keeps between runs: the voice, "Bez przekleństw", the
// chosen character and the two check boxes in sight. A first run, with
// nothing kept yet, starts as the window is designed (Velmor, both boxes
// checked) and asks once whether the bot may swear when insulted.
#include <QSettings>

#include <optional>

class QWidget;

namespace velmor::gui {

class Dialogs;
struct FormWidgets;

class WindowSettings {
public:
    explicit WindowSettings(QSettings& settings) : settings_(settings) {}

    bool VoiceOn() const;
    void SetVoiceOn(bool on);
    // Kept, or asked for when nothing is kept yet ("Bez przekleństw" is the
    // default answer) and then kept.
    bool NoSwearing(Dialogs& dialogs, QWidget* parent);
    void SetNoSwearing(bool on);
    // The chooser's row of the character chosen last; 0 when none is kept.
    int CharacterRow() const;
    // The check boxes as kept (after the start, so the engine hears of
    // it), then every change of them and of the chooser is kept.
    void RestoreAndFollow(const FormWidgets& widgets);

private:
    QSettings& settings_;
};

}  // namespace velmor::gui
