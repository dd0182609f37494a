// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/window_controls.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include "text/utf8.h"

namespace velmor::gui {

// Carries text and check box states between the engine, which works in Windows-1250, and the
// form's Qt widgets, which hold Unicode. Text crosses through ToQString and FromQString, by way of
// UTF-8 in both directions.
QString ToQString(const Text& windows1250) { return QString::fromStdString(ToUtf8(windows1250)); }

Text FromQString(const QString& text) { return FromUtf8(text.toStdString()); }

WindowControls::WindowControls(const FormWidgets& widgets, Dialogs& dialogs, QWidget& form)
    : widgets_(widgets), dialogs_(dialogs), form_(form) {}

// The line goes two ways: unconverted into lines_ and converted into Memo. LogLines answers from
// lines_ alone, so text put into Memo by another path would not be in what the engine reads back.
void WindowControls::AppendLog(const Text& line) {
    lines_.push_back(line);
    widgets_.Memo->appendPlainText(ToQString(line));
    // The newest line stays in view; there is no scroll bar to reach it.
    QScrollBar* bar = widgets_.Memo->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void WindowControls::ClearInput() { widgets_.Pisz->clear(); }

bool WindowControls::LearnChecked() const { return widgets_.CBUcz->isChecked(); }

bool WindowControls::RandomQuestionsChecked() const { return widgets_.CBLosPytania->isChecked(); }

bool WindowControls::ChainSteppingChecked() const { return widgets_.CBin->isChecked(); }

// The full interval begins again, whether or not the timer was running.
void WindowControls::RestartIdleTimer() {
    widgets_.TIdle->stop();
    widgets_.TIdle->start();
}

void WindowControls::ShowMessage(const Text& text) {
    // What was typed during the pause before the box belongs to the input
    // line, after the turn.
    keptKeys_.KeepHeld(form_);
    dialogs_.ShowMessage(&form_, ToQString(text));
}

Text WindowControls::InputText() const { return FromQString(widgets_.Pisz->text()); }

}  // namespace velmor::gui
