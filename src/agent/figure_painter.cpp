// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/figure_painter.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdint>

namespace velmor::agent {
namespace {

// Turns a figure and a time into a pose, and a pose into pixels. PoseAt samples an animation's
// tracks on top of the resting pose; WorldOf chains each part's transform and opacity through its
// parent; PaintFigureWhile then draws the parts in draw order and the particles last. Particles
// keep no state: PaintParticles works out from t which ones are alive, and asks PoseAt and WorldOf
// again for the moment each was born. Pose entries share their index with figure.parts, so a pose
// must come from the figure it is used with.
double TrackValue(const Track& track, double t) {
    // The track needs at least one key, since front() and back() are undefined on an empty vector.
    const std::vector<Keyframe>& keys = track.keys;
    if (t <= keys.front().t) return keys.front().value;
    if (t >= keys.back().t) return keys.back().value;
    // The returns above leave only times strictly between the first and last key, so the search
    // never gives begin() or end() and the key before it exists.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](double time, const Keyframe& key) { return time < key.t; });
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    if (b.t <= a.t) return b.value;
    double u = (t - a.t) / (b.t - a.t);
    // With keys 0 at 0 ms and 10 at 100 ms, t = 25 gives u = 0.25: Linear returns 2.5, Smooth
    // about 1.56, and Step stays at 0 until 100 ms.
    switch (track.ease) {
    case Ease::Smooth:
        u = u * u * (3 - 2 * u);
        break;
    case Ease::Linear:
        break;
    case Ease::Step:
        u = 0;
        break;
    }
    return a.value + (b.value - a.value) * u;
}

// World transforms and opacities of every part, parents first (the file
// guarantees a parent comes before its children).
void WorldOf(const Figure& figure, const Pose& pose, std::vector<QTransform>& world, std::vector<double>& alpha) {
    const std::size_t count = figure.parts.size();
    world.resize(count);
    alpha.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Part& part = figure.parts[i];
        // Unchecked: pose must have an entry for each part, which callers make sure of.
        const PartPose& p = pose[i];
        QTransform local;
        // Each QTransform call acts before the earlier ones, so a point is scaled, then rotated,
        // then moved. Scaling and turning therefore happen about the part's own origin.
        local.translate(part.at.x() + p.dx, part.at.y() + p.dy);
        local.rotate(part.rot + p.rot);
        local.scale(part.sx * p.sx, part.sy * p.sy);
        // An Alpha track can hold values outside 0 to 1, and PoseAt passes them on as they are.
        double a = std::clamp(p.alpha, 0.0, 1.0);
        if (part.parent >= 0) {
            // Qt applies the left factor first: from the part's space into its parent's, then on
            // into the figure's. Swapping the factors would move children wrongly.
            world[i] = local * world[part.parent];
            // Opacity multiplies down the chain: a part at 0.5 under a parent at 0.5 shows at
            // 0.25.
            a *= alpha[part.parent];
        } else {
            world[i] = local;
        }
        alpha[i] = a;
    }
}

// Four numbers in [0, 1) that belong to particle k of a source.
void ParticleDice(std::uint32_t seed, std::int64_t k, double out[4]) {
    // The result depends on the seed and k alone, so a particle keeps its numbers from frame to
    // frame instead of flickering.
    std::uint64_t x = (static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint64_t>(k);
    for (int i = 0; i < 4; ++i) {
        x += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits fit a double exactly, and dividing by 2 to the 53rd keeps the result
        // below 1.
        out[i] = static_cast<double>(z >> 11) / 9007199254740992.0;
    }
}

// k = 0 gives a and k = 1 gives b, with alpha mixed like the colours. k has to stay within 0 to 1
// for the channels to stay in range.
QColor Mix(const QColor& a, const QColor& b, double k) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * k),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * k),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * k),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * k));
}

// Leaves its opacity, pen and brush set on the painter; the save and restore in PaintFigureWhile
// undo them. Each kind sets both pen and brush itself, so nothing carries over from the particle
// before.
void PaintParticle(QPainter& painter, ParticleKind kind, QPointF at, double size, double spin, const QColor& colour,
                   double opacity) {
    painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
    switch (kind) {
    case ParticleKind::Star: {
        QPainterPath sparkle;
        const double inner = size * 0.28;
        // Eight corners 45 degrees apart, alternately far and near, make four points: at size 10
        // the tips lie 10 from the centre and the notches 2.8.
        for (int i = 0; i < 8; ++i) {
            const double angle = spin + i * M_PI / 4;
            const double r = i % 2 == 0 ? size : inner;
            const QPointF p(at.x() + r * std::cos(angle), at.y() + r * std::sin(angle));
            if (i == 0) sparkle.moveTo(p);
            else sparkle.lineTo(p);
        }
        sparkle.closeSubpath();
        painter.setPen(QPen(colour.darker(135), 0.8));
        painter.setBrush(colour);
        painter.drawPath(sparkle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawEllipse(at, size * 0.22, size * 0.22);
        break;
    }
    case ParticleKind::Dot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(at, size, size);
        break;
    case ParticleKind::Puff: {
        QRadialGradient gradient(at, size);
        QColor centre = colour;
        QColor edge = colour;
        // The same colour with no alpha, so the rim fades out without shifting towards another
        // colour. The puff is even out to 0.6 of its radius and fades from there.
        edge.setAlpha(0);
        gradient.setColorAt(0, centre);
        gradient.setColorAt(0.6, centre);
        gradient.setColorAt(1, edge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(at, size, size);
        break;
    }
    }
}

void PaintParticles(QPainter& painter, const Figure& figure, const Animation& animation, double t,
                    const QTransform& base) {
    // Kept outside the loops so that WorldOf reuses their storage for each particle.
    std::vector<QTransform> world;
    std::vector<double> alpha;
    for (const Emitter& emitter : animation.emitters) {
        // Births end before emitter.to, so the last particle is gone by emitter.to + emitter.life.
        if (t < emitter.from || t > emitter.to + emitter.life) continue;
        const double period = 1000.0 / emitter.rate;
        // Only births that can still be alive are visited. With from 0, to 1000, life 500 and a
        // rate of 10 the period is 100 ms, and t = 730 gives first = 3 and last = 7, the births at
        // 300 to 700 ms. The maximum with 0 covers times before any particle has died.
        const std::int64_t first =
            std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil((t - emitter.life - emitter.from) / period)));
        const double lastBirth = std::min(t, emitter.to);
        const std::int64_t last = static_cast<std::int64_t>(std::floor((lastBirth - emitter.from) / period));
        for (std::int64_t k = first; k <= last; ++k) {
            const double birth = emitter.from + static_cast<double>(k) * period;
            // A birth exactly at the end does not count: from 0 to 1000 ms at a rate of 10 there
            // are ten particles, not eleven.
            if (birth >= emitter.to) break;
            const double age = t - birth;
            if (age < 0 || age > emitter.life) continue;
            // The particle starts where the emitter was at its birth, not where it is now. Using
            // the pose at t would drag particles already in flight along with the moving part.
            WorldOf(figure, PoseAt(figure, &animation, birth), world, alpha);
            const QPointF origin = world[emitter.part].map(emitter.at);
            double dice[4];
            ParticleDice(emitter.seed, k, dice);
            // The spread is centred on the direction: 90 with a spread of 40 gives angles from 70
            // to 110 degrees.
            const double angle = (emitter.direction + (dice[0] - 0.5) * emitter.spread) * M_PI / 180;
            const double speed = emitter.speed * (0.4 + 0.9 * dice[1]);
            const double seconds = age / 1000.0;
            // Motion is computed from the age directly, not added up over frames, so skipped
            // frames change nothing. y grows downwards, so positive gravity pulls down.
            const QPointF at(origin.x() + std::cos(angle) * speed * seconds,
                             origin.y() + std::sin(angle) * speed * seconds +
                                 0.5 * emitter.gravity * seconds * seconds);
            const double f = age / emitter.life;
            // grow is the size at the end of life relative to the start: with grow 2, a particle
            // halfway through its life is 1.5 times its first size.
            const double size = emitter.size * (0.6 + 0.8 * dice[2]) * (1 + (emitter.grow - 1) * f);
            // Fades in over the first eighth of its life and reaches zero at its end. The age
            // check above keeps f within 0 to 1, as the power needs.
            double opacity = std::min(1.0, f * 8) * std::pow(1 - f, 0.7);
            if (emitter.kind == ParticleKind::Star) opacity *= 0.7 + 0.3 * std::sin(age * 0.025 + dice[3] * 6.28);
            // The origin is already in figure coordinates, so the transform left by the last part
            // drawn must be replaced.
            painter.setTransform(base);
            PaintParticle(painter, emitter.kind, at, size, dice[3] * 6.28 + age * 0.004,
                          Mix(emitter.first, emitter.second, dice[3]), opacity);
        }
    }
}

}  // namespace

// Offsets stay 0 and factors 1, because WorldOf adds the part's own place, rotation and scale.
// Only alpha and look are absolute and have to be copied from the part.
Pose RestingPose(const Figure& figure) {
    Pose pose(figure.parts.size());
    for (std::size_t i = 0; i < pose.size(); ++i) {
        pose[i].alpha = figure.parts[i].alpha;
        pose[i].look = figure.parts[i].look;
    }
    return pose;
}

Pose PoseAt(const Figure& figure, const Animation* animation, double t) {
    Pose pose = RestingPose(figure);
    if (!animation) return pose;
    for (const Track& track : animation->tracks) {
        const double value = TrackValue(track, t);
        PartPose& p = pose[track.part];
        // Tracks for one part combine: X tracks of 3 and 4 move it by 7, and scales multiply.
        // Alpha and Look replace the value, so there the last track in the list wins.
        switch (track.channel) {
        case Channel::X:
            p.dx += value;
            break;
        case Channel::Y:
            p.dy += value;
            break;
        case Channel::Rot:
            p.rot += value;
            break;
        case Channel::ScaleX:
            p.sx *= value;
            break;
        case Channel::ScaleY:
            p.sy *= value;
            break;
        case Channel::Alpha:
            p.alpha = value;
            break;
        case Channel::Look:
            // Rounded to the nearest look, so a Linear track from 0 to 2 passes through look 1 on
            // the way.
            p.look = static_cast<int>(std::lround(value));
            break;
        }
    }
    return pose;
}

Pose BlendPoses(const Pose& a, const Pose& b, double k) {
    // Poses of different sizes have no matching parts, so the target is taken without blending.
    if (a.size() != b.size()) return b;
    Pose out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        out[i].dx = a[i].dx + (b[i].dx - a[i].dx) * k;
        out[i].dy = a[i].dy + (b[i].dy - a[i].dy) * k;
        // Blends the plain numbers, not the shorter way round: from 350 to 10 degrees it turns
        // back through 180.
        out[i].rot = a[i].rot + (b[i].rot - a[i].rot) * k;
        out[i].sx = a[i].sx + (b[i].sx - a[i].sx) * k;
        out[i].sy = a[i].sy + (b[i].sy - a[i].sy) * k;
        out[i].alpha = a[i].alpha + (b[i].alpha - a[i].alpha) * k;
        // Looks cannot be mixed, so the change happens halfway.
        out[i].look = k < 0.5 ? a[i].look : b[i].look;
    }
    return out;
}

bool SamePose(const Pose& a, const Pose& b) {
    if (a.size() != b.size()) return false;
    // Differences up to this count as none, for offsets, degrees, factors and opacity alike; a
    // look has to match exactly.
    constexpr double e = 1e-4;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const PartPose& p = a[i];
        const PartPose& q = b[i];
        if (std::fabs(p.dx - q.dx) > e || std::fabs(p.dy - q.dy) > e || std::fabs(p.rot - q.rot) > e ||
            std::fabs(p.sx - q.sx) > e || std::fabs(p.sy - q.sy) > e || std::fabs(p.alpha - q.alpha) > e ||
            p.look != q.look)
            return false;
    }
    return true;
}

QRectF ChangedArea(const Figure& figure, const Pose& a, const Pose& b) {
    // The parts cannot be compared, so the whole figure counts as changed.
    if (a.size() != figure.parts.size() || b.size() != figure.parts.size())
        return QRectF(QPointF(0, 0), QSizeF(figure.size));
    std::vector<QTransform> worldA, worldB;
    std::vector<double> alphaA, alphaB;
    WorldOf(figure, a, worldA, alphaA);
    WorldOf(figure, b, worldB, alphaB);
    std::vector<char> moved(a.size(), 0);
    QRectF area;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Part& part = figure.parts[i];
        // A parent's flag is already final here because parents come first. It is set before the
        // skip below, so a part without bounds still marks its children as moved.
        moved[i] = static_cast<char>(!SamePose(Pose{a[i]}, Pose{b[i]}) || (part.parent >= 0 && moved[part.parent]));
        if (!moved[i] || part.bounds.isEmpty()) continue;
        // Uses the limit below which PaintFigureWhile skips a part, so a part fading in from
        // nothing adds only its new place.
        if (alphaA[i] >= 0.004) area |= worldA[i].mapRect(part.bounds);
        if (alphaB[i] >= 0.004) area |= worldB[i].mapRect(part.bounds);
    }
    return area;
}

// Tests the same span of time as PaintParticles. It can be true at a moment when no particle
// happens to be alive.
bool HasParticlesAt(const Animation& animation, double t) {
    for (const Emitter& emitter : animation.emitters)
        if (t >= emitter.from && t <= emitter.to + emitter.life) return true;
    return false;
}

void PaintFigure(QPainter& painter, const Figure& figure, const Pose& pose, const Animation* particles, double t) {
    // An empty function is never asked, so the drawing runs to its end.
    PaintFigureWhile(painter, figure, pose, {}, particles, t);
}

bool PaintFigureWhile(QPainter& painter, const Figure& figure, const Pose& pose, const std::function<bool()>& goOn,
                      const Animation* particles, double t) {
    // Nothing is drawn, yet the answer is true: false is kept for goOn having said no.
    if (pose.size() != figure.parts.size()) return true;
    bool stopped = false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Whatever transform the caller had set is applied after each part's own.
    const QTransform base = painter.transform();
    std::vector<QTransform> world;
    std::vector<double> alpha;
    WorldOf(figure, pose, world, alpha);
    for (int index : figure.drawOrder) {
        if (alpha[index] < 0.004) continue;
        const Part& part = figure.parts[index];
        painter.setTransform(world[index] * base);
        // Opacity applies to each shape as it is painted, so overlapping shapes of a
        // half-transparent part show through one another.
        painter.setOpacity(alpha[index]);
        auto draw = [&](const std::vector<Shape>& shapes) {
            for (const Shape& shape : shapes) {
                if (stopped) return;
                if (shape.fill.style() != Qt::NoBrush) painter.fillPath(shape.path, shape.fill);
                if (shape.stroke.style() != Qt::NoPen) painter.strokePath(shape.path, shape.stroke);
                // Asked after the shape, so at least one shape is painted before a stop, and a no
                // after the very last shape still returns false.
                stopped = goOn && !goOn();
            }
        };
        draw(part.shapes);
        // A negative look in the pose falls back to the part's own. An index past the last look
        // draws only the common shapes.
        const int look = pose[index].look >= 0 ? pose[index].look : part.look;
        if (look >= 0 && look < static_cast<int>(part.looks.size())) draw(part.looks[look]);
        if (stopped) break;
    }
    if (particles && !stopped) PaintParticles(painter, figure, *particles, t, base);
    painter.restore();
    return !stopped;
}

QImage RenderFigure(const Figure& figure, const Pose& pose, const Animation* particles, double t,
                    double devicePixelRatio) {
    // Sized in device pixels, while the painter keeps working in figure units: a 100 by 120 figure
    // at ratio 1.5 gets a 150 by 180 image.
    QImage image(figure.size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // Zero is transparent in this format; QImage::fill would hand so small a
    // job to a thread pool.
    std::memset(image.bits(), 0, std::size_t(image.sizeInBytes()));
    QPainter painter(&image);
    PaintFigure(painter, figure, pose, particles, t);
    return image;
}

QImage RenderAnimationFrame(const Figure& figure, const Animation* animation, double t) {
    // The same animation and t go to both the pose and the particles, which keeps them in step.
    return RenderFigure(figure, PoseAt(figure, animation, t), animation, t);
}

}  // namespace velmor::agent
