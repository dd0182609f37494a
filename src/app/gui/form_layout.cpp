// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/form_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "app/common/idle_interval.h"
#include "app/gui/dialogs.h"
#include "app/gui/fonts.h"
#include "app/gui/image1.h"
#include "app/gui/single_line.h"
#include "character/switching.h"
#include "text/utf8.h"

namespace velmor::gui {
namespace {

// Builds the main window's controls at fixed pixel positions and returns pointers to them in a
// FormWidgets. BuildForm prepares the window itself first, then creates each control as a child of
// the form through Place, then sets stacking, tab order and focus. The form owns the controls and
// the timer, so the returned pointers last no longer than it does. InputLine supplies the text
// entry, turning Enter into its own signal.
QString Rgb(const QColor& c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

// Makes a W as a child of form, in coordinates of the form's client area. The object name lets
// style sheets and findChild reach the widget.
template <typename W>
W* Place(QWidget& form, const char* name, int left, int top, int width, int height) {
    W* widget = new W(&form);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Boxes start checked, the hidden CBin included; a caller wanting another state must change it
// after BuildForm.
QCheckBox* CheckBox(QWidget& form, const char* name, const QString& text, int left, int top, int width, int height) {
    QCheckBox* box = Place<QCheckBox>(form, name, left, top, width, height);
    box->setText(text);
    box->setChecked(true);
    return box;
}

// Sets both roles because widget styles differ in which one they use to draw a label. Works on a
// copy of the palette, so the other colours stay as they were.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

}  // namespace

// The validator is a child of the line edit and is deleted with it.
InputLine::InputLine(QWidget* parent) : QLineEdit(parent) { setValidator(new SingleLine(this)); }

void InputLine::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // Shift and the keypad flag are ignored, so Shift+Enter and the keypad's Enter count as
        // plain Enter. With Ctrl or Alt held the key is still swallowed but nothing is emitted.
        // The base class never sees Enter, so returnPressed does not fire.
        const Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (held == Qt::NoModifier) emit enterPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The caller gets the pointers only at the end, so the texts, checks and selection set here are in
// place before it can connect handlers to them.
FormWidgets BuildForm(QWidget& form, QImage picture) {
    // Must come before the PixelFont calls below, so that the look-alikes are known when the
    // form's families are asked for.
    InstallFontSubstitutes();
    form.setObjectName(QStringLiteral("FMain"));
    form.setWindowTitle(QStringLiteral("Rivedozuviz izo - ZU"));
    // Task lists that show a window's icon name show the program's title.
    form.setWindowIconText(QString::fromUtf8(kApplicationTitle));
    // A fixed frame with a title and a close button only.
    form.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    form.setFixedSize(kClientWidth, kClientHeight);
    form.setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, kDesktopColour);
    form.setPalette(palette);
    form.setAutoFillBackground(true);

    FormWidgets w;

    // The columns share edges: Memo ends at 8 + 425 = 433, just short of Image1 at 440, while Pisz
    // (8 + 801), Image1 (440 + 369) and CBUcz (688 + 121) all end at 809. Change one width and the
    // others need to follow.
    w.Memo = Place<QPlainTextEdit>(form, "Memo", 8, 8, 425, 329);
    w.Memo->setReadOnly(true);
    w.Memo->setTabChangesFocus(true);
    w.Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w.Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w.Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    w.Memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    w.Memo->setFont(PixelFont(QStringLiteral("Century Gothic"), 16, true, true));
    QPalette memoPalette = w.Memo->palette();
    memoPalette.setColor(QPalette::Base, kSkyBlue);
    memoPalette.setColor(QPalette::Text, kNavy);
    w.Memo->setPalette(memoPalette);

    w.Pisz = Place<InputLine>(form, "Pisz", 8, 344, 801, 25);
    w.Pisz->setText(QStringLiteral("czesc"));
    w.Pisz->setFont(PixelFont(QStringLiteral("Bookman Old Style"), 16, true, true));
    w.Pisz->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; background: %1; color: %2; }")
                              .arg(Rgb(kSkyBlue), Rgb(kNavy)));

    w.BNapisz = Place<QPushButton>(form, "BNapisz", 720, 304, 75, 25);
    w.BNapisz->setText(QStringLiteral("Pisz"));
    // An explicit hide keeps a child hidden when the form is shown; the same holds for CBChar and
    // CBin.
    w.BNapisz->hide();

    w.CBUcz = CheckBox(form, "CBUcz", QStringLiteral("Ucz sie z programu"), 688, 376, 121, 17);
    SetTextColour(w.CBUcz, kCheckBoxText);

    w.CBChar = Place<QComboBox>(form, "CBChar", 656, 24, 145, 21);
    for (const CharacterChoice& choice : kCharacterChoices)
        w.CBChar->addItem(QString::fromStdString(ToUtf8(choice.item)));
    w.CBChar->setCurrentIndex(0);
    w.CBChar->setFrame(false);
    // Both placeholders occur twice, and arg fills each occurrence, so the closed box and its
    // drop-down list get the same colours.
    w.CBChar->setStyleSheet(
        QStringLiteral("QComboBox { border: 1px solid black; background: %1; color: %2; padding-left: 3px; }"
                       "QComboBox QAbstractItemView { background: %1; color: %2; }")
            .arg(Rgb(kDesktopColour), Rgb(kChooserText)));
    w.CBChar->hide();

    w.CBin = CheckBox(form, "CBin", QStringLiteral("---"), 464, 376, 97, 17);
    w.CBin->hide();

    w.CBLosPytania = CheckBox(form, "CBLosPytania", QStringLiteral("Losowe pytania"), 576, 376, 97, 17);
    SetTextColour(w.CBLosPytania, kCheckBoxText);

    // Only the interval is set here; the timer does not run until someone starts it.
    w.TIdle = new QTimer(&form);
    w.TIdle->setObjectName(QStringLiteral("TIdle"));
    w.TIdle->setInterval(frontend::kIdleIntervalMs);

    // Covers x 440 to 809 and y 8 to 337, which takes in CBChar and BNapisz. Being created last,
    // it would otherwise be stacked above them.
    w.Image1 = Place<PictureBox>(form, "Image1", 440, 8, 369, 329);
    w.Image1->SetPicture(std::move(picture));
    // A picture lies beneath the controls, the chooser over it included.
    w.Image1->lower();

    // The chat log first, the input line second, then left to right.
    QWidget::setTabOrder(w.Memo, w.Pisz);
    // Hidden controls keep their place in the chain, and Tab skips them while they are hidden.
    QWidget::setTabOrder(w.Pisz, w.BNapisz);
    QWidget::setTabOrder(w.BNapisz, w.CBin);
    QWidget::setTabOrder(w.CBin, w.CBLosPytania);
    QWidget::setTabOrder(w.CBLosPytania, w.CBUcz);
    QWidget::setTabOrder(w.CBUcz, w.CBChar);
    w.Pisz->setFocus();
    return w;
}

}  // namespace velmor::gui
