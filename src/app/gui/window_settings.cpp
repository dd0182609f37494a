// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/window_settings.h"

#include <QCheckBox>
#include <QComboBox>

#include "app/gui/dialogs.h"
#include "app/gui/form_layout.h"
#include "app/gui/window_texts.h"
#include "character/characters.h"

namespace velmor::gui {
namespace {

// Keeps the window's choices in a QSettings object that the caller owns, one key to a choice.
// Readers go to the store at the time of the call and bring their own default for a missing key;
// after RestoreAndFollow the widgets' signals do the writing. Renaming a key loses what was kept
// under the old name.
const QString kVoice = QStringLiteral("voice");
const QString kNoSwearing = QStringLiteral("noSwearing");
const QString kCharacter = QStringLiteral("character");
const QString kLearn = QStringLiteral("learn");
const QString kRandomQuestions = QStringLiteral("randomQuestions");

}  // namespace

bool WindowSettings::VoiceOn() const { return settings_.value(kVoice, false).toBool(); }

void WindowSettings::SetVoiceOn(bool on) { settings_.setValue(kVoice, on); }

bool WindowSettings::NoSwearing(Dialogs& dialogs, QWidget* parent) {
    // The key's presence decides, not its value: a kept false is an answer too, so the question is
    // not asked again.
    if (settings_.contains(kNoSwearing)) return settings_.value(kNoSwearing, false).toBool();
    const bool mayswear = dialogs.AskYesNo(parent, SwearingQuestion(), SwearingAllowedButton(), NoSwearingButton());
    SetNoSwearing(!mayswear);
    return !mayswear;
}

void WindowSettings::SetNoSwearing(bool on) {
    settings_.setValue(kNoSwearing, on);
    // Writes the answer out now instead of at a later pass of the event loop.
    settings_.sync();
}

int WindowSettings::CharacterRow() const {
    const int row = settings_.value(kCharacter, 0).toInt();
    // A negative row, or one past the end of the list, falls back to row 0.
    return row >= 0 && row < static_cast<int>(kCharacterChoices.size()) ? row : 0;
}

void WindowSettings::RestoreAndFollow(const FormWidgets& widgets) {
    // The values go in before the connections are made, so setChecked does not write them straight
    // back. The lambdas hold this, so the settings object must outlive the three widgets.
    widgets.CBChar->setCurrentIndex(CharacterRow());
    widgets.CBUcz->setChecked(settings_.value(kLearn, true).toBool());
    widgets.CBLosPytania->setChecked(settings_.value(kRandomQuestions, true).toBool());
    QObject::connect(widgets.CBChar, &QComboBox::activated, widgets.CBChar,
                     [this](int row) { settings_.setValue(kCharacter, row); });
    QObject::connect(widgets.CBUcz, &QCheckBox::toggled, widgets.CBUcz,
                     [this](bool on) { settings_.setValue(kLearn, on); });
    QObject::connect(widgets.CBLosPytania, &QCheckBox::toggled, widgets.CBLosPytania,
                     [this](bool on) { settings_.setValue(kRandomQuestions, on); });
}

}  // namespace velmor::gui
