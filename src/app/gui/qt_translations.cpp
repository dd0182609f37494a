// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/qt_translations.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>

namespace velmor::gui {

// Each function loads a translator parented to the application and installs it only once its file
// has loaded; on false the application's translators stay as they were.
bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale) {
    auto* translator = new QTranslator(&app);
    // For a pl_PL locale this can fall back from qtbase_pl_PL.qm to qtbase_pl.qm.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

bool InstallOwnTranslations(QCoreApplication& app, const frontend::EnvironmentLookup& lookup) {
    // Calling an empty std::function throws, so the default argument is replaced by the process
    // environment.
    const frontend::EnvironmentLookup environment = lookup ? lookup
                                                           : [](const char* name) { return std::getenv(name); };
    // Not a failure, though callers get the same false as from a failed load.
    if (frontend::PrefersPolish(environment)) return false;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/velmor_en.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace velmor::gui
