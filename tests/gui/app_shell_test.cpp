// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "app/gui/app_icon.h"
#include "app/gui/qt_translations.h"

namespace velmor::guitest {
namespace {

// The icon is PNG in the program itself: it shows at every size a desktop
// asks for even where Qt has no SVG plugin (this test run has none).
TEST(AppIcon, HasEverySizeBuiltIn) {
    const QIcon icon = gui::AppIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QPixmap pixmap = icon.pixmap(size, size);
        EXPECT_EQ(pixmap.size(), QSize(size, size)) << size;
        // Not a blank square: the corners are transparent, the middle drawn.
        const QImage image = pixmap.toImage();
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
}

QStringList ContextMenuTexts() {
    QLineEdit line;
    std::unique_ptr<QMenu> menu(line.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);  // without the shortcut
    return texts;
}

void RemoveTranslators() {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

TEST(QtTranslations, PolishLocaleGivesPolishStandardMenus) {
    const QStringList english = ContextMenuTexts();
    ASSERT_TRUE(english.contains(QStringLiteral("&Copy"))) << english.join(u'|').toStdString();

    ASSERT_TRUE(gui::InstallQtTranslations(*qApp, QLocale(QLocale::Polish, QLocale::Poland)))
        << "no qtbase_pl.qm in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
        << " (package qt6-translations-l10n)";
    const QStringList polish = ContextMenuTexts();
    RemoveTranslators();
    EXPECT_TRUE(polish.contains(QStringLiteral("S&kopiuj"))) << polish.join(u'|').toStdString();
    EXPECT_TRUE(polish.contains(QStringLiteral("&Wklej"))) << polish.join(u'|').toStdString();
    EXPECT_FALSE(polish.contains(QStringLiteral("&Copy")));
}

TEST(QtTranslations, OtherLocalesLeaveQtEnglish) {
    gui::InstallQtTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QStringList english = ContextMenuTexts();
    RemoveTranslators();
    EXPECT_TRUE(english.contains(QStringLiteral("&Copy"))) << english.join(u'|').toStdString();
    // Qt has no Welsh: nothing is installed and nothing is left behind.
    EXPECT_FALSE(gui::InstallQtTranslations(*qApp, QLocale(QLocale::Welsh, QLocale::UnitedKingdom)));
    EXPECT_TRUE(qApp->findChildren<QTranslator*>().isEmpty());
}

}  // namespace
}  // namespace velmor::guitest
