// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Qt's own texts (the standard context menus, the buttons of message boxes)
// in the user's language.
#pragma once

#include <QCoreApplication>
#include <QLocale>

#include "app/common/help_language.h"

namespace velmor::gui {

// Installs Qt's translation of its own texts for locale from Qt's
// translations folder, owned by app. Gives false when Qt has none for that
// locale (or the translations are not installed): the texts stay English.
bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale);

// Our own texts are Polish; under any other language of messages (the same
// choice as --help makes) their English translation is installed. True
// when it was.
bool InstallOwnTranslations(QCoreApplication& app, const frontend::EnvironmentLookup& lookup = {});

}  // namespace velmor::gui
