// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/app_icon.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <utility>

// The resource lives in a static library: register it before the first use.
static void RegisterIconResource() { Q_INIT_RESOURCE(app_icon); }

namespace velmor::gui {

QIcon AppIcon() { return AppIcon(AppIconImages()); }

std::vector<QImage> AppIconImages() {
    RegisterIconResource();
    std::vector<QImage> images;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Named as PNG, so no image plugin is asked to guess the format.
        QImageReader reader(QStringLiteral(":/velmor/icon/%1.png").arg(size), "png");
        reader.setDecideFormatFromContent(false);
        QImage image;
        if (reader.read(&image) && image.size() == QSize(size, size)) images.push_back(std::move(image));
    }
    return images;
}

QIcon AppIcon(const std::vector<QImage>& images) {
    QIcon icon;
    for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

}  // namespace velmor::gui
