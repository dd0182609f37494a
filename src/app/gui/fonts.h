// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The form's fonts by their usual names, with look-alikes for machines that
// lack them (URW Gothic for Century Gothic, URW Bookman for Bookman Old Style,
// Nimbus Sans for MS Sans Serif).
#include <QFont>
#include <QString>

namespace velmor::gui {

// Registers the look-alikes with Qt once; later calls do nothing.
void InstallFontSubstitutes();

// A font given in pixels, so that it has the form's size at any resolution.
QFont PixelFont(const QString& family, int pixels, bool bold = false, bool italic = false);

// A family name without the maker Qt may append ("URW Gothic [UKWN]").
QString BareFamily(const QString& family);

}  // namespace velmor::gui
