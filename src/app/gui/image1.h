// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The decorative picture beside the chat log: a wizard's tower under a night
// sky with a crystal ball, painted by code so that no image file ships. The
// box shows it unscaled from its top-left corner and hides itself for good on
// a double click; single clicks stop here rather than reaching the form.
#include <QImage>
#include <QWidget>

namespace velmor::gui {

inline constexpr int kImage1Width = 368;
inline constexpr int kImage1Height = 331;

// Always the same picture (the stars come from a fixed sequence). It draws
// no text, so a worker may paint it (MadeAhead).
QImage PaintImage1();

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
