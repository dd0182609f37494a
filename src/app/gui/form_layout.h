// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The look of the main window: every control with its name, place, size,
// text, colours and fonts, and nothing of what the controls do.
#include <QColor>
#include <QImage>
#include <QLineEdit>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace velmor::gui {

class PictureBox;

inline constexpr int kClientWidth = 812;
inline constexpr int kClientHeight = 401;
// Where the form was laid out; the window itself opens centred on the screen.
inline constexpr int kDesignLeft = 294;
inline constexpr int kDesignTop = 315;

inline const QColor kDesktopColour(0, 128, 128);
inline const QColor kSkyBlue(166, 202, 240);
inline const QColor kNavy(0, 0, 128);
inline const QColor kCheckBoxText(202, 223, 247);
inline const QColor kChooserText(204, 224, 247);

// The input line: Enter (with or without Shift, or on the keypad) asks for
// the turn; Ctrl+Enter does nothing at all. Pasted text keeps only its first
// line (SingleLine).
class InputLine final : public QLineEdit {
    Q_OBJECT
public:
    explicit InputLine(QWidget* parent = nullptr);

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

struct FormWidgets {
    QPlainTextEdit* Memo = nullptr;
    InputLine* Pisz = nullptr;
    QPushButton* BNapisz = nullptr;
    QCheckBox* CBUcz = nullptr;
    QComboBox* CBChar = nullptr;
    QCheckBox* CBin = nullptr;
    QCheckBox* CBLosPytania = nullptr;
    QTimer* TIdle = nullptr;
    PictureBox* Image1 = nullptr;
};

// Dresses form as the main window and creates its controls as children.
FormWidgets BuildForm(QWidget& form, QImage picture);

}  // namespace velmor::gui
