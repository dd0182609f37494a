// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/draw_budget.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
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

namespace {

// The figure with every look of each part drawn with its shapes, fully
// opaque: whatever a frame shows of a part, this draws that and more.
Figure EveryLookAtOnce(const Figure& figure) {
    Figure all = figure;
    for (Part& part : all.parts) {
        for (const std::vector<Shape>& look : part.looks)
            part.shapes.insert(part.shapes.end(), look.begin(), look.end());
        part.looks.clear();
        part.alpha = 1;
    }
    return all;
}

// Particles of emitter alive at t ms: those born in the last life ms.
double AliveAt(const Emitter& emitter, double t) {
    const double born = std::min(emitter.to, t) - std::max(emitter.from, t - emitter.life);
    return born > 0 ? emitter.rate * born / 1000.0 : 0;
}

// The moment of animation with the most particles alive (0 without any):
// each emitter's count peaks once its first particles start to die, or
// when it stops.
double MostParticles(const Animation& animation) {
    double best = 0;
    double most = 0;
    for (const Emitter& candidate : animation.emitters) {
        const double t = std::min(candidate.to, candidate.from + candidate.life);
        double alive = 0;
        for (const Emitter& emitter : animation.emitters) alive += AliveAt(emitter, t);
        if (alive > most) {
            most = alive;
            best = t;
        }
    }
    return best;
}

}  // namespace

bool AnyFrameDrawsWithin(const Figure& figure, std::int64_t budgetNs, const std::function<std::int64_t()>& clock) {
    if (figure.size.isEmpty()) return true;
    const std::int64_t start = clock();
    const auto goOn = [&] { return clock() - start <= budgetNs; };
    const Figure all = EveryLookAtOnce(figure);
    QImage canvas(all.size, QImage::Format_ARGB32_Premultiplied);
    const auto draw = [&](const Animation* animation, double t) {
        std::memset(canvas.bits(), 0, std::size_t(canvas.sizeInBytes()));
        QPainter painter(&canvas);
        return PaintFigureWhile(painter, all, PoseAt(all, nullptr, 0), goOn, animation, t);
    };
    if (!draw(nullptr, 0)) return false;
    for (const Animation& animation : all.animations) {
        if (!animation.emitters.empty() && !draw(&animation, MostParticles(animation))) return false;
    }
    return goOn();
}

}  // namespace velmor::agent
