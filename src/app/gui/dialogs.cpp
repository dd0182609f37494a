#include "app/gui/dialogs.h"

#include <QMessageBox>

namespace velmor::gui {

void MessageBoxDialogs::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QString::fromUtf8(kApplicationTitle), text);
}

void MessageBoxDialogs::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok, parent);
    box.exec();
}

bool MessageBoxDialogs::AskYesNo(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QString::fromUtf8(kApplicationTitle), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace velmor::gui
