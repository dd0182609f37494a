// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Where a window dragged by hand may go: however far the pointer goes, at
// least half of the window stays on a screen, so it can always be seen and
// caught again.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace velmor::agent {

// The top-left corner nearest to topLeft that keeps at least half of a
// window of size within area (each side may hang out by at most 29 % of its
// length: 0.71 x 0.71 of the window stays in).
QPoint KeepHalfOnScreen(QPoint topLeft, QSize size, const QRect& area);

// The usable area of the screen under point, else of the screen nearest
// to it.
QRect ScreenAreaAt(QPoint point);

}  // namespace velmor::agent
