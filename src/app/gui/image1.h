// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The decorative picture beside the chat log: a wizard's tower under a night
// sky with a crystal ball, painted by code so that no image file ships. The
// box shows it unscaled from its top-left corner and hides itself for good on
// a double click; single clicks stop here rather than reaching the form.
#include <QImage>
#include <future>
#include <QWidget>

namespace velmor::gui {

inline constexpr int kImage1Width = 368;
inline constexpr int kImage1Height = 331;

// Always the same picture (the stars come from a fixed sequence).
QImage PaintImage1();

// PaintImage1 on a worker, begun while the rest of the window is made (it
// draws no text, so it needs nothing of the application's).
class PaintingAhead {
public:
    PaintingAhead();
    // The picture, waited for; painted here when no worker could be had.
    QImage Take();

private:
    std::future<QImage> painting_;
};

class PictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void SetPicture(QImage picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

}  // namespace velmor::gui
