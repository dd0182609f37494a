// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/window_shape.h"

#include <QGuiApplication>

#include <cmath>

#if VELMOR_AGENT_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#endif

namespace velmor::agent {

// Works out which pixels of a picture a window keeps and shows, and which of two blending modes
// the display is in. ShapeOf builds the window's region and ShowUnderOneBitMask repaints the frame
// for a display that blends nothing; under Blending::None both cut at alpha 127. Both take an area
// in logical units, scale it by the image's device pixel ratio, and read rows as 32-bit pixels, so
// the image must be in such a format. DisplayBlending supplies the mode by asking the X server.
QRegion ShapeOf(const QImage& image, const QRect& area, Blending blending) {
    const double ratio = image.devicePixelRatio();
    const int above = blending == Blending::Compositor ? 0 : 127;
    QImage mono(area.size(), QImage::Format_MonoLSB);
    // QBitmap takes black as set, so index 1 must be black for the bits written below to end up
    // inside the region.
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    for (int y = 0; y < area.height(); ++y) {
        // Samples the centre of each logical pixel: at ratio 2, logical row 1 reads image row 3.
        // Flooring matters above the image: -0.5 becomes -1 and is skipped, where a plain cast
        // would give 0 and repeat the first row.
        const int sy = int(std::floor((area.top() + y + 0.5) * ratio));
        if (sy < 0 || sy >= image.height()) continue;
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(sy));
        uchar* out = mono.scanLine(y);
        for (int x = 0; x < area.width(); ++x) {
            const int sx = int(std::floor((area.left() + x + 0.5) * ratio));
            // MonoLSB packs eight pixels to a byte, lowest bit first: x = 10 is bit 2 of byte 1.
            if (sx >= 0 && sx < image.width() && qAlpha(row[sx]) > above) out[x >> 3] |= uchar(1 << (x & 7));
        }
    }
    return QRegion(QBitmap::fromImage(mono)).translated(area.topLeft());
}

void ShowUnderOneBitMask(const QImage& frame, const QRect& area, QImage& shown) {
    // The buffer is cleared only when it is remade, so pixels outside area keep what earlier calls
    // put there.
    if (shown.size() != frame.size() || shown.format() != QImage::Format_ARGB32_Premultiplied) {
        shown = QImage(frame.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
    }
    shown.setDevicePixelRatio(frame.devicePixelRatio());
    const double ratio = frame.devicePixelRatio();
    // Rounds outward so that partly covered pixels are repainted too: at ratio 1.5, a one-pixel
    // area at left 1 covers columns 1 to 2. QRect's right and bottom are inclusive, hence the + 1
    // before scaling and the - 1 after.
    const QRect pixels =
        QRect(QPoint(int(std::floor(area.left() * ratio)), int(std::floor(area.top() * ratio))),
              QPoint(int(std::ceil((area.right() + 1) * ratio)) - 1, int(std::ceil((area.bottom() + 1) * ratio)) - 1)) &
        frame.rect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb pixel = in[x];
            // The same rule as the cut: more than half opaque is kept.
            out[x] = qAlpha(pixel) > 127 ? (qUnpremultiply(pixel) | 0xff000000u) : 0u;
        }
    }
}

bool PlatformTakesMasks() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

Blending DisplayBlending() {
#if VELMOR_AGENT_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return Blending::None;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return Blending::None;
    xcb_connection_t* connection = x11->connection();
    // A compositing manager owns _NET_WM_CM_S<screen> (EWMH); screen 0 is
    // where Qt opens its windows unless DISPLAY names another.
    QByteArray name = "_NET_WM_CM_S0";
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.');
    // A dot counts as a screen number only after the last colon: ":1.2" gives _NET_WM_CM_S2, while
    // ":0" and "host.name:0" stay with screen 0.
    if (dot > display.lastIndexOf(':')) name = "_NET_WM_CM_S" + display.mid(dot + 1);
    // The 1 asks for an existing atom only; a name nobody has interned comes back as
    // XCB_ATOM_NONE, which already means no compositor.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.constData());
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!atom) return Blending::None;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return Blending::None;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool composited = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return composited ? Blending::Compositor : Blending::None;
#else
    return Blending::None;
#endif
}

}  // namespace velmor::agent
