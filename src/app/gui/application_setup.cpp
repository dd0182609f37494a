#include "app/gui/application_setup.h"

#include <QApplication>
#include <QIcon>

#ifndef VELMOR_VERSION
#define VELMOR_VERSION "0.0.0"
#endif

namespace velmor::gui {

void SetUpApplication(QApplication&) {
    QApplication::setApplicationName(QStringLiteral("velmor"));
    QApplication::setApplicationVersion(QStringLiteral(VELMOR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velmor")));
    // The program ends when the close has saved, not when a window goes.
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace velmor::gui
