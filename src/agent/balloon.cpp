// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/balloon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextOption>

#include "agent/window_shape.h"
#include "agent/x11_hints.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <vector>

namespace velmor::agent {
namespace {

constexpr int kMaxTextWidth = 210;
constexpr int kPadX = 12;
constexpr int kPadY = 9;
constexpr int kTail = 18;        // room the tail takes beside the bubble
constexpr int kCloudExtra = 10;  // thought clouds are bumpier than the text box
// A balloon takes at most this share of its screen's height.
constexpr double kTallestShare = 0.4;
const QColor kInk(45, 36, 64);
const QColor kPaper(255, 254, 246);

// A cloud: a rounded box with a ring of bumps around it. Drawn as shapes,
// not as one united outline: uniting each bump with the outline so far costs
// time growing with the square of the ring.
std::vector<QRectF> CloudBumps(const QRectF& box) {
    std::vector<QRectF> bumps;
    const double bump = 10.5;
    const QRectF ring = box.adjusted(bump, bump, -bump, -bump);
    const int across = std::max(2, static_cast<int>(std::lround(ring.width() / 19)));
    const int down = std::max(1, static_cast<int>(std::lround(ring.height() / 19)));
    auto add = [&](double x, double y, double r) { bumps.emplace_back(x - r, y - r, 2 * r, 2 * r); };
    for (int i = 0; i <= across; ++i) {
        const double x = ring.left() + ring.width() * i / across;
        const double r = bump * (i % 2 ? 0.92 : 1.0);
        add(x, ring.top(), r);
        add(x, ring.bottom(), r);
    }
    for (int i = 1; i < down; ++i) {
        const double y = ring.top() + ring.height() * i / down;
        add(ring.left(), y, bump);
        add(ring.right(), y, bump);
    }
    return bumps;
}

// The outline of the shapes' union without computing it: every shape is
// stroked with twice the pen's width, then every shape is filled over the
// inner halves of those strokes, leaving the outer halves as the outline.
void DrawCloud(QPainter& painter, const QRectF& box, const QPen& pen, const QColor& paper) {
    const QRectF core = box.adjusted(7, 7, -7, -7);
    const std::vector<QRectF> bumps = CloudBumps(box);
    QPen wide = pen;
    wide.setWidthF(pen.widthF() * 2);
    for (int pass = 0; pass < 2; ++pass) {
        painter.setPen(pass == 0 ? wide : QPen(Qt::NoPen));
        painter.setBrush(paper);
        painter.drawRoundedRect(core, 12, 12);
        for (const QRectF& bump : bumps) painter.drawEllipse(bump);
    }
    painter.setPen(pen);
}

// The free area of the screen the figure is on.
QRect ScreenAround(const QRect& figure) {
    QScreen* screen = figure.isValid() ? QGuiApplication::screenAt(figure.center()) : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

}  // namespace

QFont BalloonFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

BalloonPicture::BalloonPicture(const QString& text, BalloonKind kind, int tallestBubble) : text_(text), kind_(kind) {
    const int extra = kind_ == BalloonKind::Thought ? kCloudExtra : 0;
    tallestText_ = std::max(1, tallestBubble - 2 * kPadY - 2 * extra);
    LayOut();
    // A thought shows one page: cut after the last word that fits, with room
    // for the "..." (each try drops a few more words; the loop is short).
    const QString ellipsis = QStringLiteral("...");
    for (int tries = 0; kind_ == BalloonKind::Thought && pages_.size() > 1 && tries < 8; ++tries) {
        const QTextLine last = layout_->lineAt(pages_.front().endLine - 1);
        int cut = last.textStart() + last.textLength() - static_cast<int>(ellipsis.size()) - 2 - 4 * tries;
        cut = std::max(0, cut);
        const auto space = static_cast<int>(text_.lastIndexOf(QLatin1Char(' '), cut));
        if (space > 0) cut = space;
        if (cut > 0 && text_.at(cut - 1).isHighSurrogate()) --cut;
        text_ = text_.left(cut).trimmed() + QLatin1Char(' ') + ellipsis;
        LayOut();
    }
    double widest = 0, tallest = 0;
    for (int i = 0; i < layout_->lineCount(); ++i) widest = std::max(widest, layout_->lineAt(i).naturalTextWidth());
    for (const Page& page : pages_) tallest = std::max(tallest, page.height);
    bubble_ = QSize(std::max(48, static_cast<int>(std::ceil(widest)) + 2 * kPadX + 2 * extra),
                    std::max(30, static_cast<int>(std::ceil(tallest)) + 2 * kPadY + 2 * extra));
}

void BalloonPicture::LayOut() {
    layout_ = std::make_unique<QTextLayout>(text_, BalloonFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    double y = 0;
    pages_.clear();
    while (true) {
        QTextLine line = layout_->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(kMaxTextWidth);
        line.setPosition(QPointF(0, y));
        const int index = line.lineNumber();
        // A page holds the lines that fit its height; every page has one at least.
        if (pages_.empty() || y + line.height() - pages_.back().top > tallestText_) {
            pages_.push_back(Page{index, index, line.textStart(), y, 0});
        }
        Page& page = pages_.back();
        page.endLine = index + 1;
        page.height = y + line.height() - page.top;
        y += line.height();
    }
    layout_->endLayout();
    if (pages_.empty()) pages_.push_back(Page{});
}

int BalloonPicture::PageShowing(int chars) const {
    const int at = std::max(0, chars - 1);
    // The last page that starts at or before the character.
    const auto after = std::upper_bound(pages_.begin() + 1, pages_.end(), at,
                                        [](int c, const Page& page) { return c < page.firstChar; });
    return static_cast<int>(after - pages_.begin()) - 1;
}

QSize BalloonPicture::ImageSize(TailSide side) const {
    return side == TailSide::Bottom ? bubble_ + QSize(0, kTail) : bubble_ + QSize(kTail, 0);
}

QImage BalloonPicture::Render(int visibleChars, TailSide side, double tipAlong, double devicePixelRatio) const {
    const QSize size = ImageSize(side);
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // Zero is transparent in this format; QImage::fill would hand so small a
    // job to a thread pool.
    std::memset(image.bits(), 0, std::size_t(image.sizeInBytes()));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QPointF bubbleAt(side == TailSide::Left ? kTail : 0, 0);
    const QRectF box(bubbleAt + QPointF(1, 1), QSizeF(bubble_) - QSizeF(2, 2));
    tipAlong = std::clamp(tipAlong, 0.15, 0.85);
    QPointF tip, baseA, baseB;
    if (side == TailSide::Bottom) {
        const double x = box.left() + box.width() * tipAlong;
        tip = QPointF(x - 6, size.height() - 1.5);
        baseA = QPointF(x - 9, box.bottom() - 4);
        baseB = QPointF(x + 7, box.bottom() - 4);
    } else {
        const double y = box.top() + box.height() * std::max(tipAlong, 0.5);
        const bool left = side == TailSide::Left;
        tip = QPointF(left ? 1.5 : size.width() - 1.5, y + 7);
        baseA = QPointF(left ? box.left() + 6 : box.right() - 6, y - 9);
        baseB = QPointF(left ? box.left() + 6 : box.right() - 6, y + 4);
    }

    painter.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kPaper);
    if (kind_ == BalloonKind::Speech) {
        QPainterPath bubble;
        bubble.addRoundedRect(box, 12, 12);
        QPainterPath tail;
        tail.moveTo(baseA);
        tail.quadTo((baseA + tip) / 2 + QPointF(0, 2), tip);
        tail.quadTo((baseB + tip) / 2, baseB);
        tail.closeSubpath();
        painter.drawPath(bubble.united(tail));
    } else {
        DrawCloud(painter, box, painter.pen(), kPaper);
        const QPointF towards = tip - (baseA + baseB) / 2;
        const QPointF start = (baseA + baseB) / 2;
        for (int i = 0; i < 3; ++i) {
            const double k = 0.25 + 0.33 * i;
            const double r = 4.2 - 1.2 * i;
            painter.drawEllipse(start + towards * k, r, r);
        }
    }

    const int extra = kind_ == BalloonKind::Thought ? kCloudExtra : 0;
    const QPointF textAt = bubbleAt + QPointF(kPadX + extra, kPadY + extra);
    painter.setPen(kInk);
    const Page& page = pages_[static_cast<std::size_t>(PageShowing(visibleChars))];
    const QPointF pageAt = textAt - QPointF(0, page.top);
    for (int i = page.firstLine; i < page.endLine; ++i) {
        const QTextLine line = layout_->lineAt(i);
        const int start = line.textStart();
        if (visibleChars <= start) break;
        const int end = std::min(visibleChars, start + line.textLength());
        const double clipRight = line.cursorToX(end);
        painter.save();
        painter.setClipRect(QRectF(pageAt.x() - 2, pageAt.y() + line.y(), clipRight + 3, line.height()));
        line.draw(&painter, pageAt);
        painter.restore();
    }
    return image;
}

BalloonWindow::BalloonWindow()
    // Transparent for input as a whole: a click on a balloon, or beside its
    // bubble, goes to the window underneath. A window manager would frame a
    // managed window, and its frame takes the clicks the empty input shape
    // lets through: a balloon is a tooltip the manager never sees.
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint | Qt::WindowTransparentForInput | Qt::BypassWindowManagerHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

BalloonWindow::~BalloonWindow() = default;

void BalloonWindow::ShowLine(const QString& text, BalloonKind kind, int visibleChars) {
    if (!isVisible() && PlatformTakesMasks()) blending_ = DisplayBlending();
    const int tallest = static_cast<int>(ScreenAround(figure_).height() * kTallestShare);
    picture_ = std::make_unique<BalloonPicture>(text, kind, tallest);
    kind_ = kind;
    visible_ = visibleChars;
    PlaceBeside(figure_, anchor_);
}

void BalloonWindow::SetVisibleChars(int visibleChars) {
    if (!picture_ || visibleChars == visible_) return;
    visible_ = visibleChars;
    // New words fall inside the opaque bubble: its outline, and so the
    // window's shape, stay as they are.
    Redraw(false);
}

int BalloonWindow::PageShowing() const { return picture_ ? picture_->PageShowing(visible_) : 0; }

int BalloonWindow::PageShowingFor(int chars) const { return picture_ ? picture_->PageShowing(chars) : 0; }

int BalloonWindow::PageCount() const { return picture_ ? picture_->PageCount() : 0; }

QString BalloonWindow::Text() const { return picture_ ? picture_->text() : QString(); }

QString BalloonWindow::VisibleText() const {
    return picture_ ? picture_->text().left(std::max(0, visible_)) : QString();
}

void BalloonWindow::PlaceBeside(const QRect& figure, const QPoint& anchor) {
    figure_ = figure;
    anchor_ = anchor;
    if (!picture_) return;
    const QRect area = ScreenAround(figure);
    const QSize bubble = picture_->BubbleSize();
    // The tail of a side balloon leaves from its lower part, at mouth height.
    const int sideTop = anchor.y() - bubble.height() + 14;
    const int mirroredX = 2 * figure.center().x() - anchor.x();
    struct Place {
        TailSide side;
        QRect rect;
    };
    const Place places[] = {
        {TailSide::Left, QRect(QPoint(anchor.x() + 6, sideTop), picture_->ImageSize(TailSide::Left))},
        {TailSide::Right, QRect(QPoint(mirroredX - 6 - picture_->ImageSize(TailSide::Right).width(), sideTop),
                                picture_->ImageSize(TailSide::Right))},
        {TailSide::Bottom,
         QRect(QPoint(figure.center().x() - bubble.width() / 2, figure.top() + 40 - bubble.height() - 18),
               picture_->ImageSize(TailSide::Bottom))},
    };
    Place chosen = places[0];
    bool fits = false;
    for (const Place& place : places) {
        if (area.contains(place.rect)) {
            chosen = place;
            fits = true;
            break;
        }
    }
    if (!fits) {
        // Nowhere fits whole: keep the first choice, pushed onto the screen.
        QRect r = chosen.rect;
        r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
        r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
        chosen.rect = r;
    }
    side_ = chosen.side;
    tipAlong_ = side_ == TailSide::Bottom
                    ? double(figure.center().x() - chosen.rect.left()) / std::max(1, chosen.rect.width())
                    : double(anchor.y() - chosen.rect.top()) / std::max(1, chosen.rect.height());
    setGeometry(chosen.rect);
    Redraw();
}

void BalloonWindow::Redraw(bool reshape) {
    if (!picture_) return;
    image_ = picture_->Render(visible_, side_, tipAlong_, devicePixelRatioF());
    if (reshape && PlatformTakesMasks()) {
        QRegion shape = ShapeOf(image_, rect(), blending_);
        setMask(shape.isEmpty() ? QRegion(-2, -2, 1, 1) : shape);
    }
    if (!isVisible()) {
        KeepOffTaskbar(this);
        show();
    }

    update();
}

void BalloonWindow::Close() {
    picture_.reset();
    image_ = QImage();
    hide();
}

void BalloonWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.drawImage(0, 0, image_);
}

}  // namespace velmor::agent
