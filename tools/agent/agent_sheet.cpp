// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Draws a contact sheet of one character as the desktop agent shows it: at
// rest, speaking a Polish line, thinking, and in three animations. The real
// figure and balloon windows are driven on manual time and their pictures
// put together where they stand on the screen.
//
//   agent_sheet CHARACTERS_FOLDER FILE OUT.png ANIMATION:MS ANIMATION:MS ANIMATION:MS
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <memory>

#include "agent/agent_time.h"
#include "agent/balloon.h"
#include "agent/desktop_agent.h"
#include "agent/voice.h"
#include "language/random.h"
#include "text/utf8.h"

namespace {

// Stages six moments of one character and lays their pictures out in a grid of two rows. Nothing
// waits for real time: the agent is given a hand-driven clock, and time passes for it only when
// main advances that clock. The voice makes no sound and never reports itself busy, so speech
// doesn't hold up the run. For each panel a request is queued, the clock is moved to the wanted
// moment, a snapshot is taken, and the character is brought back to rest before the next one.
class SilentVoice final : public velmor::agent::Voice {
public:
    void Say(const QString&, int, int) override {}
    void Cancel() override {}
    bool Busy() const override { return false; }
};

constexpr QSize kPanel(500, 260);
const QPoint kFigureAt(40, 40);    // inside a panel
const QPoint kScreenAt(300, 500);  // where the character stands on the screen

struct Panel {
    QString title;
    QImage image;
};

QImage Snapshot(velmor::DesktopCharacter* character) {
    QImage panel(kPanel, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&panel);
    QLinearGradient sky(0, 0, 0, kPanel.height());
    sky.setColorAt(0, QColor(214, 230, 246));
    sky.setColorAt(1, QColor(238, 244, 250));
    painter.fillRect(panel.rect(), sky);
    const QPoint window(character->GetLeft(), character->GetTop());
    painter.drawImage(kFigureAt, character->RenderFrame());
    velmor::agent::BalloonWindow* balloon = character->Balloon();
    // The balloon keeps its screen offset from the figure's window. With the window at (300, 500)
    // and the balloon at (420, 480), the offset (120, -20) puts it at (160, 20) in the panel.
    if (balloon->HasLine() && balloon->isVisible())
        painter.drawImage(kFigureAt + (balloon->pos() - window), balloon->Picture());
    return panel;
}

}  // namespace

// Always the last of the range: idle gestures wait as long as a figure allows.
struct LastOfRange final : velmor::Random {
    int Draw(int n) override { return n - 1; }
};

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: agent_sheet FOLDER FILE OUT.png ANIM:MS ANIM:MS ANIM:MS\n");
        return 2;
    }
    // Qt reads this variable while QApplication is constructed, so it must be set first. A
    // platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    auto time = std::make_unique<velmor::agent::ManualAgentTime>();
    // The plain pointer is taken before ownership moves into the setup, and is the only way left
    // to drive the clock afterwards.
    velmor::agent::ManualAgentTime* clock = time.get();
    velmor::DesktopAgentSetup setup;
    setup.charactersFolders = QStringList{QString::fromLocal8Bit(argv[1])};
    velmor::ScriptedRandom firstAlternative({});
    LastOfRange lateIdle;
    // The two random sources are passed by address, so they are declared before the agent and
    // outlive it.
    setup.random = &firstAlternative;
    setup.idleRandom = &lateIdle;
    setup.time = std::move(time);
    setup.voice = std::make_unique<SilentVoice>();
    velmor::DesktopAgent agent(std::move(setup));
    agent.Load("c", argv[2]);
    velmor::DesktopCharacter* character = agent.FindCharacter("c");
    if (!character) {
        std::fprintf(stderr, "cannot load %s\n", argv[2]);
        return 1;
    }
    auto settle = [&] {
        // A step of zero lets a fresh request begin without time passing. The loop then runs until
        // nothing is playing or queued, and the last 400 ms let the figure come to rest.
        clock->Advance(0);
        while (character->Busy() || character->QueuedRequests() > 0) clock->Advance(20);
        clock->Advance(400);
    };
    character->MoveToXY(kScreenAt.x(), kScreenAt.y(), false);
    character->Show();
    settle();

    std::vector<Panel> panels;
    panels.push_back({QString::fromUtf8("spoczynek"), Snapshot(character)});

    character->Speak(velmor::FromUtf8("\\Vol=1\\Cześć! Jak się masz? Zażółć gęślą jaźń"));
    clock->Advance(0);
    // The line has seven words, so this moves seven word-times on, plus a little, while the
    // balloon is still wanted in the picture. The Stop after the snapshot cuts the line short.
    clock->Advance(7 * velmor::agent::kWordMs + 130);
    panels.push_back({QString::fromUtf8("mówi"), Snapshot(character)});
    character->Stop();
    settle();

    character->Think(velmor::FromUtf8("Hmm... co by tu odpowiedzieć?"));
    clock->Advance(0);
    // The cloud comes up only when the Think gesture ends, so the snapshot is taken 200 ms after
    // that.
    clock->Advance(character->figure().FindAnimation("Think")->duration + 200);
    panels.push_back({QString::fromUtf8("myśli"), Snapshot(character)});
    character->Stop();
    settle();

    for (int i = 4; i < 7; ++i) {
        // "Wave:600" plays Wave and takes its picture at 600 ms. Without a time the value is 0,
        // which shows the animation's start.
        const QStringList request = QString::fromLocal8Bit(argv[i]).split(':');
        character->Play(request.value(0).toStdString());
        clock->Advance(0);
        clock->Advance(request.value(1).toInt());
        panels.push_back({request.value(0), Snapshot(character)});
        settle();
    }

    const int columns = 3;
    const int label = 26;
    // Six panels fill two rows of three, each with a label strip, under a 40-pixel title: 1500 by
    // 612 pixels.
    QImage sheet(kPanel.width() * columns, (kPanel.height() + label) * 2 + 40, QImage::Format_RGB32);
    sheet.fill(QColor(250, 251, 253));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont titleFont(QStringLiteral("DejaVu Sans"));
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(QColor(45, 36, 64));
    painter.drawText(QRect(0, 0, sheet.width(), 40), Qt::AlignCenter, character->figure().name);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    painter.setFont(font);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // Panel 4, counted from 0, falls in column 1 of row 1, at x = 500 and y = 40 + 286 = 326.
        const QPoint at(int(i % columns) * kPanel.width(), 40 + int(i / columns) * (kPanel.height() + label));
        painter.drawImage(at, panels[i].image);
        painter.setPen(QColor(200, 206, 216));
        // A one-pixel outline reaches one pixel past the rectangle's right and bottom edges, so
        // the rectangle is shrunk to stay inside the panel.
        painter.drawRect(QRect(at, kPanel).adjusted(0, 0, -1, -1));
        painter.setPen(QColor(45, 36, 64));
        painter.drawText(QRect(at + QPoint(0, kPanel.height()), QSize(kPanel.width(), label)), Qt::AlignCenter,
                         panels[i].title);
    }
    painter.end();
    agent.UnloadAll();
    // The file name's suffix selects the image format, and a failed save becomes exit status 1.
    return sheet.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
