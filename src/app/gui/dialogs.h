// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The window's modal boxes, behind a small interface so that tests can record
// them instead of blocking on a real box.
#include <QString>

class QWidget;

namespace velmor::gui {

// The title of the program as boxes and task lists show it.
inline constexpr const char* kApplicationTitle = "Vovedizoduzi zid IR";

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An error with one OK button; returns when it is closed.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // A message with one OK button; returns when it is closed. Timers and the
    // character's events go on while it is open.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // A question with two buttons, yes and no (the default); true for yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text, const QString& yes, const QString& no) = 0;
    // A window of text with a title (About, help); returns when it is closed.
    virtual void ShowText(QWidget* parent, const QString& title, const QString& text) = 0;
};

class MessageBoxDialogs final : public Dialogs {
public:
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& text, const QString& yes, const QString& no) override;
    void ShowText(QWidget* parent, const QString& title, const QString& text) override;
};

// Writes each error also to stderr as "program: text", for a terminal or a
// session log, before the box shows it.
class ErrorEchoDialogs final : public Dialogs {
public:
    ErrorEchoDialogs(Dialogs& boxes, const char* program) : boxes_(boxes), program_(program) {}
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override { boxes_.ShowMessage(parent, text); }
    bool AskYesNo(QWidget* parent, const QString& text, const QString& yes, const QString& no) override;
    void ShowText(QWidget* parent, const QString& title, const QString& text) override {
        boxes_.ShowText(parent, title, text);
    }

private:
    Dialogs& boxes_;
    const char* program_;
};

}  // namespace velmor::gui
