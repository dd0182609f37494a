#include "agent/character_window.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "agent/window_shape.h"

namespace velmor::agent {

CharacterWindow::CharacterWindow(QSize size)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(size);
    setWindowTitle(QStringLiteral("Velmor"));
}

void CharacterWindow::SetFrame(const QImage& frame) {
    frame_ = frame;
    if (PlatformTakesMasks()) setMask(MaskFor(frame_, size()));
    update();
}

void CharacterWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.drawImage(0, 0, frame_);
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
