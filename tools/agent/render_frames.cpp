// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Draws frames of one animation of a character file into a PNG grid, for
// looking at the art while drawing it: render_frames FILE ANIMATION OUT.png [COUNT]
// With ANIMATION "all", one frame of every animation at FRACTION (0..1) of its length:
// render_frames FILE all OUT.png [FRACTION]
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

#include "agent/character_file.h"
#include "agent/figure_painter.h"

// Reads a character file and draws frames from it into a grid of at most eight columns, saved as a
// picture. One path takes a single moment from every animation, at the same fraction of each one's
// length; the other takes evenly spaced moments of one named animation. Both put a caption under
// each cell. The exit status is 2 for too few arguments and 1 if reading or saving fails.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_frames FILE ANIMATION OUT.png [COUNT]\n");
        return 2;
    }
    // Set before the application object is built, since Qt chooses its platform there; no display
    // is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = file.readAll();
    std::string error;
    // The view only borrows the bytes, so they must stay alive during the call. The explicit size
    // keeps zero bytes in the file from cutting it short.
    const auto figure = velmor::agent::ReadCharacterFile(std::string_view(bytes.constData(), bytes.size()), &error);
    if (!figure) {
        std::fprintf(stderr, "rejected: %s\n", error.c_str());
        return 1;
    }
    const QString name = QString::fromLocal8Bit(argv[2]);
    if (name == "all") {
        const double fraction = argc > 4 ? std::atof(argv[4]) : 0.5;
        const QSize cell = figure->size;
        const int count = int(figure->animations.size());
        const int columns = 8;
        // Rounds up, so a last row that is not full still gets its space: 17 animations give (17 +
        // 7) / 8 = 3 rows.
        const int rows = (count + columns - 1) / columns;
        // The 14 extra pixels in each row hold the caption.
        QImage sheet(cell.width() * columns, (cell.height() + 14) * rows, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(236, 240, 246));
        QPainter painter(&sheet);
        for (int i = 0; i < count; ++i) {
            const velmor::agent::Animation& a = figure->animations[i];
            const QPoint at((i % columns) * cell.width(), (i / columns) * (cell.height() + 14));
            painter.setPen(QColor(200, 205, 215));
            painter.drawRect(QRect(at, cell).adjusted(0, 0, -1, -1));
            painter.drawImage(at, velmor::agent::RenderAnimationFrame(*figure, &a, a.duration * fraction));
            painter.setPen(Qt::black);
            painter.drawText(at + QPoint(4, cell.height() + 11), a.name);
        }
        painter.end();
        return sheet.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    // An unknown name is not refused: the animation is null, the duration 0, and every cell is
    // drawn for time 0.
    const velmor::agent::Animation* animation = figure->FindAnimation(name);
    const int count = argc > 4 ? std::atoi(argv[4]) : 8;
    const int duration = animation ? animation->duration : 0;
    const QSize cell = figure->size;
    // Fewer than eight frames make the sheet narrower: 5 frames give 5 columns and one row.
    const int columns = std::min(count, 8);
    const int rows = (count + columns - 1) / columns;
    QImage sheet(cell.width() * columns, (cell.height() + 14) * rows, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(236, 240, 246));
    QPainter painter(&sheet);
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 includes both ends: 8 frames of 1400 ms fall at 0, 200 and so on
        // to 1400. A single frame is taken at 0, which avoids dividing by zero.
        const double t = count > 1 ? duration * i / double(count - 1) : 0;
        const QImage frame = velmor::agent::RenderAnimationFrame(*figure, animation, t);
        const QPoint at((i % columns) * cell.width(), (i / columns) * (cell.height() + 14));
        painter.setPen(QColor(200, 205, 215));
        painter.drawRect(QRect(at, cell).adjusted(0, 0, -1, -1));
        painter.drawImage(at, frame);
        painter.setPen(Qt::black);
        painter.drawText(at + QPoint(4, cell.height() + 11), QString("%1 ms").arg(int(t)));
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    return sheet.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
