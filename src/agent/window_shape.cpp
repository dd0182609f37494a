#include "agent/window_shape.h"

#include <QGuiApplication>

namespace velmor::agent {

QBitmap MaskFor(const QImage& image, const QSize& logical) {
    if (image.isNull()) return QBitmap();
    QImage picture = image;
    if (picture.size() != logical) picture = picture.scaled(logical, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    picture.setDevicePixelRatio(1);
    return QBitmap::fromImage(picture.createAlphaMask());
}

bool PlatformTakesMasks() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace velmor::agent
