// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/fonts.h"

#include <QStringList>

namespace velmor::gui {

// Prepares the fonts of the window: it registers substitute families with Qt and builds fonts
// sized in pixels. The substitutes must be registered before text is laid out in a family the
// machine lacks.
void InstallFontSubstitutes() {
    // The static's initialiser runs on the first call, and C++ makes that safe across threads.
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   QStringList{QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Century Gothic"),
                                   QStringList{QStringLiteral("URW Gothic"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Bookman Old Style"),
                                   QStringList{QStringLiteral("URW Bookman"), QStringLiteral("DejaVu Serif")});
        return true;
    }();
    (void)installed;
}

QFont PixelFont(const QString& family, int pixels, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QString BareFamily(const QString& family) {
    // Without " [" indexOf gives -1 and the name returns unchanged; "Arial [X]" gives 5, hence
    // "Arial".
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket < 0 ? family : family.left(bracket);
}

}  // namespace velmor::gui
