// The window mask: which pixels a character's window keeps, with and
// without a compositor to blend its edges.
#include <QImage>

#include <gtest/gtest.h>

#include "agent/window_shape.h"

namespace velmor::agent {
namespace {

TEST(WindowShapeTest, KeepsHalfOpaquePixelsAloneAndEverySeenPixelWhenBlended) {
    const int alphas[] = {0, 1, 127, 128, 255};
    QImage image(5, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int x = 0; x < 5; ++x) image.setPixel(x, 1, qRgba(0, 0, 0, alphas[x]));
    const struct {
        Blending blending;
        QRegion kept;
    } cases[] = {
        {Blending::None, QRegion(3, 1, 2, 1)},
        {Blending::Compositor, QRegion(1, 1, 4, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShapeOf(image, image.rect(), c.blending), c.kept) << int(c.blending);
        EXPECT_EQ(ShapeOf(image, QRect(2, 0, 3, 2), c.blending), c.kept & QRegion(2, 0, 3, 2)) << int(c.blending);
    }
}

TEST(WindowShapeTest, ReadsHighResolutionPicturesInLogicalPixels) {
    QImage image(8, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(2);
    for (int y = 0; y < 2; ++y)
        for (int x = 4; x < 6; ++x) image.setPixel(x, y, qRgba(10, 20, 30, 255));
    EXPECT_EQ(ShapeOf(image, QRect(0, 0, 4, 2), Blending::None), QRegion(2, 0, 1, 1));
}

}  // namespace
}  // namespace velmor::agent
