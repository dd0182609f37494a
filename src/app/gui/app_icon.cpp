// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/app_icon.h"

#include <QFile>
#include <QString>

// The resource lives in a static library: register it before the first use.
static void RegisterIconResource() { Q_INIT_RESOURCE(app_icon); }

namespace velmor::gui {

QIcon AppIcon() {
    RegisterIconResource();
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral(":/velmor/icon/%1.png").arg(size);
        if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
    }
    return icon;
}

}  // namespace velmor::gui
