// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Top-level windows that show a picture and nothing else are clipped to the
// picture's opaque pixels: clicks beside the figure fall through to what is
// underneath, and without a compositor a translucent window would otherwise
// show a black box. Without one, half-transparent pixels would show dark,
// so the clip drops them (hard edges, no soft shadow); with a compositor
// the clip keeps every pixel that is not fully transparent and the
// compositor blends the edges.
#include <QBitmap>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

namespace velmor::agent {

enum class Blending { None, Compositor };

// The pixels of area (logical, within image) that the window keeps.
QRegion ShapeOf(const QImage& image, const QRect& area, Blending blending);

// What a window cut to ShapeOf(..., Blending::None) should show of area
// (logical, within frame): with no compositor the display shows a pixel's
// stored colour as it is, and a premultiplied half-transparent pixel (a
// fading sparkle, a puff of smoke, an antialiased edge) would show dimmed
// towards black. Every pixel the cut keeps gets its own colour at full
// strength instead; the rest is left clear. shown is made frame's size when
// it is not.
void ShowUnderOneBitMask(const QImage& frame, const QRect& area, QImage& shown);

// Headless platforms (offscreen, minimal) draw no screen and take no masks.
bool PlatformTakesMasks();

// Whether a compositing manager runs for the display (X11; false elsewhere).
Blending DisplayBlending();

}  // namespace velmor::agent
