// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The window mask: which pixels a character's window keeps, with and
// without a compositor to blend its edges.
#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

#include "agent/window_shape.h"
#include "agent_harness.h"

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

// Without a compositor the display shows stored colours as they are: a kept
// half-transparent pixel must carry its own colour at full strength, not
// the premultiplied one dimmed towards black (grey smoke, muddy sparkles).
TEST(WindowShapeTest, UnderAOneBitCutKeptPixelsShowTheirOwnColourAtFullStrength) {
    QImage frame(4, 2, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    frame.setPixel(0, 0, qPremultiply(qRgba(255, 255, 255, 153)));  // smoke at 60 %
    frame.setPixel(1, 0, qPremultiply(qRgba(255, 216, 74, 200)));   // a golden sparkle
    frame.setPixel(2, 0, qPremultiply(qRgba(255, 255, 255, 100)));  // too faint: cut away
    frame.setPixel(3, 0, qRgba(10, 20, 30, 255));
    frame.setPixel(0, 1, qPremultiply(qRgba(164, 123, 255, 200)));  // outside the area asked for
    QImage shown;
    ShowUnderOneBitMask(frame, QRect(0, 0, 4, 1), shown);
    ASSERT_EQ(shown.size(), frame.size());
    EXPECT_EQ(shown.pixel(0, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 255);
    EXPECT_NEAR(qRed(shown.pixel(1, 0)), 255, 1);
    EXPECT_NEAR(qGreen(shown.pixel(1, 0)), 216, 1);
    EXPECT_NEAR(qBlue(shown.pixel(1, 0)), 74, 1);
    EXPECT_EQ(shown.pixel(2, 0), 0u);
    EXPECT_EQ(shown.pixel(3, 0), qRgba(10, 20, 30, 255));
    EXPECT_EQ(shown.pixel(0, 1), 0u);
    // Exactly the pixels the cut keeps are drawn.
    QRegion drawn;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qAlpha(shown.pixel(x, y)) != 0) drawn |= QRect(x, y, 1, 1);
    EXPECT_EQ(drawn, ShapeOf(frame, QRect(0, 0, 4, 1), Blending::None));
}

// Once the magic is over nothing of its sparkles and smoke is left in the
// window's picture (a compositor would show every speck of it).
TEST(WindowShapeTest, NothingOfTheMagicIsLeftWhenTheGestureEnds) {
    for (const char* file : testing::kCharacterFiles) {
        testing::AgentHarness harness;
        DesktopCharacter* character = harness.LoadShipped("c", file);
        ASSERT_NE(character, nullptr) << file;
        character->Show();
        harness.RunUntilDone(character);
        harness.Run(1000);
        const QImage rest = character->RenderFrame();
        character->Play("DoMagic1");
        harness.Run(0);
        harness.Run(1500);
        EXPECT_NE(character->RenderFrame(), rest) << file;  // the magic shows
        harness.RunUntilDone(character);
        harness.Run(1000);
        // Redrawing only what moved may round a few colour levels apart,
        // never leave a sparkle or a wisp of smoke behind.
        const QImage after = character->RenderFrame();
        int specks = 0;
        for (int y = 0; y < rest.height(); ++y) {
            for (int x = 0; x < rest.width(); ++x) {
                const QRgb a = rest.pixel(x, y), b = after.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                specks += d > 8 ? 1 : 0;
            }
        }
        EXPECT_EQ(specks, 0) << file;
    }
}

}  // namespace
}  // namespace velmor::agent
