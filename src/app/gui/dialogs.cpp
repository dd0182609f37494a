#include "app/gui/dialogs.h"

#include <QMessageBox>
#include <cstdio>

namespace velmor::gui {

void MessageBoxDialogs::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QString::fromUtf8(kApplicationTitle), text);
}

void MessageBoxDialogs::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok, parent);
    box.exec();
}

void ErrorEchoDialogs::ShowError(QWidget* parent, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", program_, text.toUtf8().constData());
    std::fflush(stderr);
    boxes_.ShowError(parent, text);
}

}  // namespace velmor::gui
