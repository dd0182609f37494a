// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/character_window.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velmor::agent {

CharacterWindow::CharacterWindow(QSize size)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(size);
    setWindowTitle(QStringLiteral("Velmor"));
}

void CharacterWindow::SetBlending(Blending blending) {
    if (blending == blending_) return;
    blending_ = blending;
    shaped_ = false;  // the whole shape follows the new rule
}

void CharacterWindow::Changed(const QRect& area) {
    QRect redone = area;
    if (PlatformTakesMasks()) {
        const QRect whole = rect();
        redone = !shaped_ || area.contains(whole) ? whole : area & whole;
        QRegion shape;
        if (redone == whole) shape = ShapeOf(frame_, whole, blending_);
        else shape = (shape_ - QRegion(area)) | ShapeOf(frame_, redone, blending_);
        // An empty mask would mean no mask at all (the whole window, black
        // without a compositor): a figure that has vanished keeps a speck
        // outside the window instead.
        if (shape.isEmpty()) shape = QRegion(-2, -2, 1, 1);
        if (!shaped_ || shape != shape_) {
            shape_ = shape;
            shaped_ = true;
            setMask(shape_);
        }
        if (blending_ == Blending::None) ShowUnderOneBitMask(frame_, redone, shown_);
    }
    // After the cut: painting is clipped to it.
    update(redone);
}

void CharacterWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const bool cut = PlatformTakesMasks() && blending_ == Blending::None && shown_.size() == frame_.size();
    painter.drawImage(0, 0, cut ? shown_ : frame_);
}

void CharacterWindow::mousePressEvent(QMouseEvent* event) {
    if (handlers_.press) handlers_.press(event->button(), event->globalPosition().toPoint());
    event->accept();
}

void CharacterWindow::mouseMoveEvent(QMouseEvent* event) {
    if (handlers_.move) handlers_.move(event->globalPosition().toPoint());
    event->accept();
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (handlers_.release) handlers_.release(event->globalPosition().toPoint());
    event->accept();
}

// The right button already means "clicked" (and, held, the menu); the
// platform's own context-menu event would only get in the way.
void CharacterWindow::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

}  // namespace velmor::agent
