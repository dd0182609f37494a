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

// Headless platforms (offscreen, minimal) draw no screen and take no masks.
bool PlatformTakesMasks();

// Whether a compositing manager runs for the display (X11; false elsewhere).
Blending DisplayBlending();

}  // namespace velmor::agent
