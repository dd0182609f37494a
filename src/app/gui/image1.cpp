// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/image1.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>

namespace velmor::gui {
namespace {

// A small fixed generator: the same sky on every machine and every run.
class StarSequence {
public:
    // Steps a 64-bit linear congruential generator and reduces its top 31 bits to 0..n-1. The
    // unsigned overflow wraps and serves as the modulus. The high bits are used because the low
    // ones of such a generator repeat after short periods. n must be positive, as zero would
    // divide by zero.
    int Next(int n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t state_ = 0x5eed1e57ULL;
};

void PaintSky(QPainter& p, int w, int h) {
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(8, 10, 40));
    sky.setColorAt(0.45, QColor(30, 24, 86));
    sky.setColorAt(0.75, QColor(70, 44, 120));
    sky.setColorAt(1.0, QColor(120, 80, 150));
    p.fillRect(0, 0, w, h, sky);

    StarSequence stars;
    // With h = 331 the stars keep to y = 0..219, above the hills' ridges. glow runs from 150 to
    // 255, and about one star in five gets the larger radius.
    for (int i = 0; i < 140; ++i) {
        const int x = stars.Next(w);
        const int y = stars.Next(h * 2 / 3);
        const int glow = 150 + stars.Next(106);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(glow, glow, 255 - stars.Next(40), 120 + stars.Next(136)));
        const double r = stars.Next(5) == 0 ? 1.4 : 0.7;
        p.drawEllipse(QPointF(x + 0.5, y + 0.5), r, r);
    }
    // A few bright stars with four rays.
    const QPointF sparkles[] = {{60, 40}, {150, 22}, {228, 92}, {330, 150}, {24, 128}, {190, 150}};
    for (const QPointF& c : sparkles) {
        // Four curves join tips 7 pixels from the centre. Each control point lies only 0.48 (b *
        // 0.3) off on both axes, which pulls the sides inward and leaves thin rays.
        QPainterPath ray;
        const double a = 7.0, b = 1.6;
        ray.moveTo(c.x(), c.y() - a);
        ray.quadTo(c.x() + b * 0.3, c.y() - b * 0.3, c.x() + a, c.y());
        ray.quadTo(c.x() + b * 0.3, c.y() + b * 0.3, c.x(), c.y() + a);
        ray.quadTo(c.x() - b * 0.3, c.y() + b * 0.3, c.x() - a, c.y());
        ray.quadTo(c.x() - b * 0.3, c.y() - b * 0.3, c.x(), c.y() - a);
        // The star loop has left the pen at NoPen, so the rays get no outline.
        p.setBrush(QColor(255, 250, 210));
        p.drawPath(ray);
    }
    // A shooting star.
    QLinearGradient trail(250, 40, 310, 18);
    // The gradient's ends are the ends of the line, so the tail starts transparent at (250, 40)
    // and the head is brightest at (310, 18).
    trail.setColorAt(0.0, QColor(255, 255, 255, 0));
    trail.setColorAt(1.0, QColor(255, 255, 230, 230));
    p.setPen(QPen(QBrush(trail), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(250, 40), QPointF(310, 18));
}

void PaintMoon(QPainter& p) {
    const QPointF centre(300, 62);
    QRadialGradient halo(centre, 60);
    halo.setColorAt(0.0, QColor(255, 248, 200, 90));
    halo.setColorAt(1.0, QColor(255, 248, 200, 0));
    // PaintSky leaves the trail's pen set, which would otherwise outline the halo and the moon.
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, 60, 60);

    QPainterPath moon;
    moon.addEllipse(centre, 30, 30);
    QPainterPath bite;
    // The cut-out circle sits 16.6 pixels to the upper right. It reaches past the moon's edge
    // there (16.6 + 26 > 30) and leaves a crescent 20.6 thick at the lower left.
    bite.addEllipse(centre + QPointF(14, -9), 26, 26);
    p.setBrush(QColor(255, 244, 190));
    p.drawPath(moon.subtracted(bite));
}

// Heights count up from the bottom edge, while the inner x positions are fixed and only the last
// point follows w. The near ridge is painted second because it has to cover the foot of the far
// one.
void PaintHills(QPainter& p, int w, int h) {
    QPainterPath far;
    far.moveTo(0, h - 90);
    far.cubicTo(70, h - 130, 140, h - 100, 200, h - 112);
    // The control points on either side of (200, h - 112) lie on one straight line through it, 60
    // across and 12 up each way, so the ridge has no kink there.
    far.cubicTo(260, h - 124, 320, h - 96, w, h - 108);
    far.lineTo(w, h);
    far.lineTo(0, h);
    far.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 28, 72));
    p.drawPath(far);

    QPainterPath near;
    near.moveTo(0, h - 48);
    near.cubicTo(90, h - 80, 180, h - 40, 260, h - 58);
    near.cubicTo(310, h - 70, 340, h - 60, w, h - 66);
    near.lineTo(w, h);
    near.lineTo(0, h);
    near.closeSubpath();
    p.setBrush(QColor(18, 14, 40));
    p.drawPath(near);
}

void PaintTower(QPainter& p, int h) {
    // The near ridge passes about h - 61 around x = 90, so this base sets the tower on the hill.
    // Moving either one means moving the other.
    const double base = h - 60;
    const double left = 58, right = 128, topLeft = 66, topRight = 120, top = 120;
    QPainterPath body;
    body.moveTo(left, base);
    body.lineTo(topLeft, top);
    body.lineTo(topRight, top);
    body.lineTo(right, base);
    body.closeSubpath();
    QLinearGradient stone(left, 0, right, 0);
    stone.setColorAt(0.0, QColor(70, 66, 100));
    stone.setColorAt(0.6, QColor(110, 104, 140));
    stone.setColorAt(1.0, QColor(60, 56, 90));
    p.setPen(QPen(QColor(30, 26, 50), 1.5));
    p.setBrush(stone);
    p.drawPath(body);

    // Courses of stone.
    p.setPen(QPen(QColor(45, 40, 70), 1.0));
    for (double y = top + 14; y < base; y += 14) {
        // t is the share of the way down, used to follow the sloping walls. The first course has y
        // = 134, t = 14 / 151 = 0.093, and so runs from about 65.3 to 120.7.
        const double t = (y - top) / (base - top);
        const double l = topLeft + (left - topLeft) * t;
        const double r = topRight + (right - topRight) * t;
        p.drawLine(QPointF(l + 1, y), QPointF(r - 1, y));
        const int row = static_cast<int>((y - top) / 14);
        // Odd rows start 8 further right, half the joint spacing of 16, so the joints alternate
        // like masonry. The last row, at y = 260, would end at 274 and is cut at base, 271.
        for (double x = l + (row % 2 == 0 ? 10 : 18); x < r - 4; x += 16)
            p.drawLine(QPointF(x, y), QPointF(x, y + 14 > base ? base : y + 14));
    }

    // Battlement ring and pointed roof with a golden star.
    p.setPen(QPen(QColor(30, 26, 50), 1.5));
    p.setBrush(QColor(90, 84, 124));
    // Drawn after the body so that it covers the top edge, with an overhang of 6 on both sides.
    p.drawRect(QRectF(topLeft - 6, top - 8, (topRight - topLeft) + 12, 10));
    QPainterPath roof;
    roof.moveTo(topLeft - 10, top - 8);
    roof.lineTo((topLeft + topRight) / 2, top - 86);
    roof.lineTo(topRight + 10, top - 8);
    roof.closeSubpath();
    QLinearGradient slate(topLeft, 0, topRight, 0);
    slate.setColorAt(0.0, QColor(30, 40, 130));
    slate.setColorAt(0.5, QColor(60, 80, 190));
    slate.setColorAt(1.0, QColor(24, 30, 110));
    p.setBrush(slate);
    p.drawPath(roof);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 222, 90));
    for (int i = 0; i < 7; ++i) {
        // The remainders scatter the dots without a generator: i = 3 gives 111 % 50 = 11 and 69 %
        // 50 = 19, so the dot lands at (81, 81).
        const double x = topLeft + 4 + (i * 37) % 50, y = top - 20 - (i * 23) % 50;
        p.drawEllipse(QPointF(x, y), 1.5, 1.5);
    }
    const QPointF tip((topLeft + topRight) / 2, top - 92);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between the outer and inner radius. As y grows
        // downwards, -pi/2 points straight up, and the first point is (93, 19).
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? 9.0 : 3.8;
        const QPointF pt(tip.x() + r * std::cos(angle), tip.y() + r * std::sin(angle));
        if (i == 0) star.moveTo(pt);
        else star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);

    // A lit window and the door.
    QRadialGradient light(QPointF(93, 160), 22);
    light.setColorAt(0.0, QColor(255, 220, 120, 200));
    light.setColorAt(1.0, QColor(255, 220, 120, 0));
    p.setBrush(light);
    p.drawEllipse(QPointF(93, 160), 22, 22);
    QPainterPath window;
    // The radius is half the width of 14, so both ends become half circles.
    window.addRoundedRect(QRectF(86, 148, 14, 22), 7, 7);
    p.setBrush(QColor(255, 214, 100));
    p.setPen(QPen(QColor(40, 30, 40), 1.2));
    p.drawPath(window);
    p.drawLine(QPointF(93, 148), QPointF(93, 170));
    QPainterPath door;
    door.moveTo(82, base);
    door.lineTo(82, base - 24);
    // The curve reaches only half way to its control point, so the arch peaks at base - 31, not
    // base - 38.
    door.quadTo(93, base - 38, 104, base - 24);
    door.lineTo(104, base);
    door.closeSubpath();
    p.setBrush(QColor(70, 40, 30));
    p.drawPath(door);
}

// Paints from back to front: glow, foot, cup, ball, then mist and highlights. The ball has to
// follow the cup, because it hides the rim and so seems to rest in it.
void PaintCrystalBall(QPainter& p, int h) {
    const QPointF centre(258, h - 118);
    const double radius = 42;
    QRadialGradient glow(centre, radius * 2.1);
    glow.setColorAt(0.0, QColor(120, 220, 255, 110));
    // Fades to nothing exactly at the ellipse's edge, so the glow shows no border.
    glow.setColorAt(1.0, QColor(120, 220, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 2.1, radius * 2.1);

    // The stand: a golden cup on a dark wooden foot.
    QPainterPath foot;
    foot.moveTo(centre.x() - 44, h - 30);
    foot.lineTo(centre.x() + 44, h - 30);
    foot.lineTo(centre.x() + 30, h - 50);
    foot.lineTo(centre.x() - 30, h - 50);
    foot.closeSubpath();
    QLinearGradient wood(centre.x() - 44, 0, centre.x() + 44, 0);
    wood.setColorAt(0.0, QColor(60, 30, 20));
    wood.setColorAt(0.5, QColor(120, 70, 40));
    wood.setColorAt(1.0, QColor(50, 26, 16));
    p.setBrush(wood);
    p.setPen(QPen(QColor(30, 16, 10), 1.2));
    p.drawPath(foot);
    QPainterPath cup;
    cup.moveTo(centre.x() - 34, h - 50);
    cup.quadTo(centre.x() - 36, centre.y() + radius - 2, centre.x() - 26, centre.y() + radius - 10);
    cup.lineTo(centre.x() + 26, centre.y() + radius - 10);
    cup.quadTo(centre.x() + 36, centre.y() + radius - 2, centre.x() + 34, h - 50);
    cup.closeSubpath();
    QLinearGradient gold(centre.x() - 34, 0, centre.x() + 34, 0);
    gold.setColorAt(0.0, QColor(150, 100, 20));
    gold.setColorAt(0.4, QColor(250, 210, 90));
    gold.setColorAt(1.0, QColor(130, 80, 10));
    p.setBrush(gold);
    p.drawPath(cup);

    // The focal point, up and to the left of the centre, places the bright spot there. Beyond the
    // gradient's radius of 54.6, at the lower right, the last colour simply continues.
    QRadialGradient ball(centre + QPointF(-12, -14), radius * 1.3, centre + QPointF(-14, -16));
    ball.setColorAt(0.0, QColor(230, 250, 255));
    ball.setColorAt(0.25, QColor(130, 210, 250));
    ball.setColorAt(0.7, QColor(80, 90, 220));
    ball.setColorAt(1.0, QColor(50, 20, 120));
    p.setPen(QPen(QColor(40, 30, 110), 1.2));
    p.setBrush(ball);
    p.drawEllipse(centre, radius, radius);

    // Mist swirling inside and a highlight.
    p.setPen(QPen(QColor(255, 255, 255, 110), 2.2, Qt::SolidLine, Qt::RoundCap));
    // drawPath fills open paths too, so the ball's gradient would otherwise fill the area under
    // the swirls.
    p.setBrush(Qt::NoBrush);
    QPainterPath swirl;
    swirl.moveTo(centre.x() - 26, centre.y() + 8);
    swirl.cubicTo(centre.x() - 10, centre.y() - 16, centre.x() + 14, centre.y() + 22, centre.x() + 28, centre.y() - 4);
    p.drawPath(swirl);
    QPainterPath swirl2;
    swirl2.moveTo(centre.x() - 18, centre.y() + 22);
    swirl2.cubicTo(centre.x() - 2, centre.y() + 6, centre.x() + 10, centre.y() + 30, centre.x() + 22, centre.y() + 14);
    p.setPen(QPen(QColor(200, 170, 255, 120), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(swirl2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(centre.x() - 16, centre.y() - 20), 7, 4.5);
    p.setBrush(QColor(255, 255, 255, 140));
    p.drawEllipse(QPointF(centre.x() + 20, centre.y() + 22), 3, 2);
}

}  // namespace

// The painters share one QPainter and run from the farthest layer to the nearest. Pen and brush
// carry over from one to the next, so a new layer must set both. PaintSky has to stay first: a new
// QImage has undefined pixels, and its fillRect covers them all.
QImage PaintImage1() {
    QImage image(kImage1Width, kImage1Height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintSky(p, kImage1Width, kImage1Height);
    PaintMoon(p);
    PaintHills(p, kImage1Width, kImage1Height);
    PaintTower(p, kImage1Height);
    PaintCrystalBall(p, kImage1Height);
    // Without this p would still be active on image at the return, since locals are destroyed only
    // after that.
    p.end();
    return image;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::SetPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

// Before SetPicture the picture is a null image, for which drawImage paints nothing.
void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

// QWidget's own handlers ignore the event, which would send it on to the parent.
void PictureBox::mousePressEvent(QMouseEvent* event) { event->accept(); }
void PictureBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // The other buttons' double clicks are swallowed as well, but leave the picture visible.
    if (event->button() == Qt::LeftButton) hide();
}

}  // namespace velmor::gui
