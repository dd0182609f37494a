// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Word and thought balloons: their shape and text layout, drawn into an
// image (so tests can look at one), and the small top-level window that
// shows one beside a character and keeps itself on the screen.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <vector>

#include "agent/window_shape.h"

namespace velmor::agent {

enum class BalloonKind { Speech, Thought };

// Which side of the bubble the tail leaves from, towards the character.
enum class TailSide { Left, Right, Bottom };

QFont BalloonFont();

// A balloon's text laid out once for its whole line, so the bubble keeps its
// size while the words appear. A bubble is never taller than tallestBubble:
// a speech balloon's longer text is split into pages of lines, shown one
// after another as the words reach them; a thought cloud shows one page, its
// text cut after the last word that fits, "..." ending it.
class BalloonPicture {
public:
    BalloonPicture(const QString& text, BalloonKind kind, int tallestBubble = kNoBound);

    static constexpr int kNoBound = 1 << 24;

    QSize BubbleSize() const { return bubble_; }
    // The image size with room for the tail on side.
    QSize ImageSize(TailSide side) const;
    // tipAlong: where the tail's tip sits along the side, 0..1. Draws the
    // page that holds the last visible character.
    QImage Render(int visibleChars, TailSide side, double tipAlong, double devicePixelRatio = 1) const;
    // The text as shown (a thought cut to fit).
    const QString& text() const { return text_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The page on which the character at index chars - 1 is shown (0 for none).
    int PageShowing(int chars) const;

private:
    struct Page {
        int firstLine = 0;
        int endLine = 0;  // one past the last
        int firstChar = 0;
        double top = 0;  // of its first line, in the layout
        double height = 0;
    };
    void LayOut();

    QString text_;
    BalloonKind kind_;
    int tallestText_;
    std::unique_ptr<QTextLayout> layout_;
    std::vector<Page> pages_;
    QSize bubble_;
};

class BalloonWindow final : public QWidget {
public:
    BalloonWindow();
    ~BalloonWindow() override;

    void ShowLine(const QString& text, BalloonKind kind, int visibleChars);
    void SetVisibleChars(int visibleChars);
    // Puts the balloon beside the figure: figure is the character window's
    // screen rectangle, anchor the screen point the tail aims at.
    void PlaceBeside(const QRect& figure, const QPoint& anchor);
    void Close();

    bool HasLine() const { return picture_ != nullptr; }
    QString Text() const;                 // the whole line
    QString VisibleText() const;          // the part shown so far
    int PageShowing() const;              // of the visible part
    int PageShowingFor(int chars) const;  // were the first chars visible
    int PageCount() const;
    BalloonKind Kind() const { return kind_; }
    QImage Picture() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw(bool reshape = true);

    std::unique_ptr<BalloonPicture> picture_;
    BalloonKind kind_ = BalloonKind::Speech;
    int visible_ = 0;
    TailSide side_ = TailSide::Left;
    double tipAlong_ = 0.5;
    QImage image_;
    QRect figure_;
    QPoint anchor_;
    Blending blending_ = Blending::None;
};

}  // namespace velmor::agent
