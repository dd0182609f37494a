// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The window a character stands in: frameless, on top, never taking the
// keyboard focus, shaped to the current frame. It only shows frames and
// reports the mouse; what a press or a drag means is the character's call.
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <functional>

#include "agent/window_shape.h"

namespace velmor::agent {

class CharacterWindow final : public QWidget {
public:
    struct MouseHandlers {
        std::function<void(Qt::MouseButton, QPoint global)> press;
        std::function<void(QPoint global)> move;
        std::function<void(QPoint global)> release;
    };

    explicit CharacterWindow(QSize size);

    // The picture the window shows, to draw into; then say which part of it
    // (logical pixels) changed, so only that is shown again and re-shaped.
    QImage& Canvas() { return frame_; }
    void Changed(const QRect& area);
    // How the display blends translucent windows; asked again before each showing.
    void SetBlending(Blending blending);
    const QImage& Frame() const { return frame_; }
    void SetMouseHandlers(MouseHandlers handlers) { handlers_ = std::move(handlers); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QImage frame_;
    QImage shown_;  // frame_ as a one-bit cut shows it (no compositor)
    QRegion shape_;
    bool shaped_ = false;
    Blending blending_ = Blending::None;
    MouseHandlers handlers_;
};

}  // namespace velmor::agent
