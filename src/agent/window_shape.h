#pragma once
// Top-level windows that show a picture and nothing else: clipped to the
// picture's opaque pixels, because without a compositor a translucent
// window would show a black box (and clicks beside the figure should fall
// through to what is underneath).
#include <QBitmap>
#include <QImage>
#include <QSize>

namespace velmor::agent {

// The window mask for image shown at logical size.
QBitmap MaskFor(const QImage& image, const QSize& logical);

// Headless platforms (offscreen, minimal) draw no screen and take no masks.
bool PlatformTakesMasks();

}  // namespace velmor::agent
