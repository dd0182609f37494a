// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Poses and pictures of a figure: where every part is at a moment of an
// animation, and drawing that into a painter. Pure functions of the figure
// and the time, so any frame can be drawn again exactly.
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <functional>
#include <vector>

#include "agent/character_file.h"

namespace velmor::agent {

// A part's change from its resting values: offsets and factors, and its own
// opacity and look outright.
struct PartPose {
    double dx = 0;
    double dy = 0;
    double rot = 0;
    double sx = 1;
    double sy = 1;
    double alpha = 1;
    int look = 0;
};

using Pose = std::vector<PartPose>;

Pose RestingPose(const Figure& figure);

// The pose animation gives at t ms; the resting pose when animation is null.
Pose PoseAt(const Figure& figure, const Animation* animation, double t);

// From a towards b as k goes from 0 to 1.
Pose BlendPoses(const Pose& a, const Pose& b, double k);

bool SamePose(const Pose& a, const Pose& b);

// The window area drawn differently in pose b than in pose a: every part
// that changed, with its children, where it was and where it is. Empty
// when nothing changed. Particles are not included.
QRectF ChangedArea(const Figure& figure, const Pose& a, const Pose& b);

// True while animation has particles alive at t.
bool HasParticlesAt(const Animation& animation, double t);

// Draws the figure in pose, with the particles animation shows at t.
void PaintFigure(QPainter& painter, const Figure& figure, const Pose& pose, const Animation* particles = nullptr,
                 double t = 0);

// PaintFigure asking goOn() after each shape, stopping when it says no:
// false when it stopped before the end.
bool PaintFigureWhile(QPainter& painter, const Figure& figure, const Pose& pose, const std::function<bool()>& goOn,
                      const Animation* particles = nullptr, double t = 0);

QImage RenderFigure(const Figure& figure, const Pose& pose, const Animation* particles = nullptr, double t = 0,
                    double devicePixelRatio = 1);

// One frame of an animation as the window would show it, without blending.
QImage RenderAnimationFrame(const Figure& figure, const Animation* animation, double t);

}  // namespace velmor::agent
