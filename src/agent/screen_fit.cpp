// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>

namespace velmor::agent {
namespace {

// What of a length may hang out: 1 - 1/sqrt(2), rounded down.
int Overhang(int length) { return length * 29 / 100; }

// With low above high the result is low, a case in which std::clamp is undefined.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

QPoint KeepHalfOnScreen(QPoint topLeft, QSize size, const QRect& area) {
    if (area.isEmpty()) return topLeft;
    // A window 200 wide in an area from 0 to 999 has an overhang of 58, so x stays within -58 and
    // 858. The + 1 is needed because QRect's right() is the last column inside. For a window much
    // wider than the area the upper limit would fall left of it, so the outer max holds it at
    // area.left().
    const int x = Clamp(topLeft.x(), area.left() - Overhang(size.width()),
                        std::max(area.left(), area.right() + 1 - size.width() + Overhang(size.width())));
    const int y = Clamp(topLeft.y(), area.top() - Overhang(size.height()),
                        std::max(area.top(), area.bottom() + 1 - size.height() + Overhang(size.height())));
    return {x, y};
}

QRect ScreenAreaAt(QPoint point) {
    if (QScreen* screen = QGuiApplication::screenAt(point)) return screen->availableGeometry();
    QScreen* nearest = QGuiApplication::primaryScreen();
    long long best = LLONG_MAX;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        // Zero while point is within the screen's span on this axis; long long gives the squares
        // room.
        const long long dx = std::max({g.left() - point.x(), 0, point.x() - g.right()});
        const long long dy = std::max({g.top() - point.y(), 0, point.y() - g.bottom()});
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    return nearest ? nearest->availableGeometry() : QRect();
}

}  // namespace velmor::agent
