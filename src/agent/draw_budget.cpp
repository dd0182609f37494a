// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/draw_budget.h"

#include <QImage>
#include <QPainter>

#include <cstring>
#include <ctime>

#include "agent/figure_painter.h"

namespace velmor::agent {

// Paints a figure's opening frames into an off-screen image and gives up once a clock passes the
// budget. The default clock counts the calling thread's processor time, so waiting costs the
// figure nothing.
std::int64_t ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool FirstFramesDrawWithin(const Figure& figure, std::int64_t budgetNs, const std::function<std::int64_t()>& clock) {
    // An empty size would make a null image with no bits to clear.
    if (figure.size.isEmpty()) return true;
    const std::int64_t start = clock();
    // All frames share one start: at 150 ms each, a budget of 400 ms runs out during the third.
    const auto goOn = [&] { return clock() - start <= budgetNs; };
    QImage canvas(figure.size, QImage::Format_ARGB32_Premultiplied);
    const Animation* showing = figure.FindAnimation(QStringLiteral("Showing"));
    struct Frame {
        const Animation* animation;
        double t;
    };
    std::vector<Frame> frames{{nullptr, 0}};
    if (showing) {
        frames.push_back({showing, 0});
        frames.push_back({showing, showing->duration / 2.0});
        frames.push_back({showing, double(showing->duration)});
    }
    for (const Frame& frame : frames) {
        std::memset(canvas.bits(), 0, std::size_t(canvas.sizeInBytes()));
        QPainter painter(&canvas);
        if (!PaintFigureWhile(painter, figure, PoseAt(figure, frame.animation, frame.t), goOn, frame.animation,
                              frame.t))
            return false;
    }
    // Catches time spent after the painter's last check.
    return goOn();
}

}  // namespace velmor::agent
