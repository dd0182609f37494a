// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A character as data: vector parts in a hierarchy, each drawn from shapes,
// and named animations that move the parts with keyframed tracks and emit
// particles. Read from our character file format (docs/characters.md); a
// file that breaks a rule or a limit is rejected as a whole.
#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::agent {

struct Shape {
    QPainterPath path;
    QBrush fill = Qt::NoBrush;
    QPen stroke = Qt::NoPen;
};

struct Part {
    QString name;
    int parent = -1;  // an earlier part, or -1 for the window itself
    QPointF at;       // the pivot, in the parent's coordinates
    double z = 0;     // drawing order; equal z keeps the file's order
    double rot = 0;
    double sx = 1;
    double sy = 1;
    double alpha = 1;
    int look = 0;
    std::vector<Shape> shapes;              // always drawn
    std::vector<std::vector<Shape>> looks;  // one of them, chosen by the look channel
    QRectF bounds;                          // of every shape and look, outlines included
};

// What a track changes: offsets (x, y, rot) are added to the part's own
// values, factors (sx, sy) multiply them, opacity and look are set outright.
enum class Channel { X, Y, Rot, ScaleX, ScaleY, Alpha, Look };
inline constexpr int kChannelCount = 7;

enum class Ease { Smooth, Linear, Step };

struct Keyframe {
    double t = 0;
    double value = 0;
};

struct Track {
    int part = 0;
    Channel channel = Channel::X;
    Ease ease = Ease::Smooth;
    std::vector<Keyframe> keys;  // times ascending
};

enum class ParticleKind { Star, Dot, Puff };

// Particles born at a steady rate from a point of a part; every particle's
// path follows from its number, so a frame depends on the time alone.
struct Emitter {
    int part = 0;
    QPointF at;
    double from = 0;
    double to = 0;
    double rate = 10;        // per second
    double life = 1000;      // ms
    double speed = 30;       // px per second
    double direction = -90;  // degrees, 0 = right, -90 = up
    double spread = 360;
    double gravity = 0;  // px per second squared, downwards
    double size = 4;
    double grow = 1;  // size factor at the end of life
    ParticleKind kind = ParticleKind::Star;
    QColor first;
    QColor second;
    std::uint32_t seed = 1;
};

struct Animation {
    QString name;
    int duration = 1000;  // ms
    std::vector<Track> tracks;
    std::vector<Emitter> emitters;
};

struct IdleChoice {
    QString animation;
    int weight = 1;
};

struct Figure {
    QString name;
    QSize size;
    QPointF balloonAnchor;  // where balloon tails point, in window coordinates
    int idleMinMs = 4000;
    int idleMaxMs = 9000;
    std::vector<IdleChoice> idles;
    std::vector<Part> parts;
    std::vector<int> drawOrder;  // part indexes by z, then file order
    std::vector<Animation> animations;

    // Exact name; nullptr when the figure has no such animation.
    const Animation* FindAnimation(const QString& name) const;
};

struct CharacterFileLimits {
    std::size_t maxBytes = 1 << 20;
    int maxParts = 128;
    int maxShapesPerPart = 64;
    int maxLooks = 16;
    int maxAnimations = 128;
    int maxTracks = 256;
    int maxKeys = 256;
    int maxEmitters = 8;
    int maxPathCommands = 512;
    int maxDurationMs = 60000;
    int maxSize = 1024;
    double maxRate = 120;
    double maxLife = 5000;
};

// The figure described by bytes, or nothing with a reason in *error.
std::optional<Figure> ReadCharacterFile(std::string_view bytes, std::string* error = nullptr,
                                        const CharacterFileLimits& limits = {});

}  // namespace velmor::agent
