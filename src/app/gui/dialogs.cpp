// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/common/program.h"

namespace velmor::gui {

// Shows the program's modal boxes through QMessageBox, each call blocking until its box is closed.
// ErrorEchoDialogs wraps another Dialogs and passes calls on to it, adding a report under the
// program's name before an error's box opens.
void MessageBoxDialogs::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QString::fromUtf8(kApplicationTitle), text);
}

void MessageBoxDialogs::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok, parent);
    box.exec();
}

bool MessageBoxDialogs::AskYesNo(QWidget* parent, const QString& text, const QString& yes, const QString& no) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle), text, QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::RejectRole);
    // Enter on a freshly opened box, Escape and closing its window all answer no, so yes takes a
    // deliberate choice.
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    // Compared by pointer, since custom buttons have no standard button code to test.
    return box.clickedButton() == yesButton;
}

void MessageBoxDialogs::ShowText(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    box.exec();
}

void ErrorEchoDialogs::ShowError(QWidget* parent, const QString& text) {
    // The echo may quote a file's name or a knowledge line: on a terminal,
    // their control characters are shown, not obeyed.
    frontend::ReportProgramError(program_, text.toStdString());
    // Comes after the echo because this call blocks until the user closes the box.
    boxes_.ShowError(parent, text);
}

bool ErrorEchoDialogs::AskYesNo(QWidget* parent, const QString& text, const QString& yes, const QString& no) {
    return boxes_.AskYesNo(parent, text, yes, no);
}

}  // namespace velmor::gui
