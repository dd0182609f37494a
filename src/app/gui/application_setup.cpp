// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/application_setup.h"

#include <QApplication>
#include <QLocale>

#include "app/gui/qt_translations.h"

namespace velmor::gui {

void SetUpApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("velmor"));
    QApplication::setApplicationVersion(QStringLiteral(VELMOR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.velmor.Velmor"));
    InstallQtTranslations(app, QLocale());
    InstallOwnTranslations(app);
    // The program ends when the close has saved, not when a window goes.
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace velmor::gui
