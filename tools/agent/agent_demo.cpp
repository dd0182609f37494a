// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Shows the four characters on a real desktop for a while, each greeting,
// speaking Polish and gesturing, beside a small window with an input line
// that must keep the keyboard focus throughout. For looking at the agent
// under X (screenshots) and checking focus and shaped windows by hand:
//
//   agent_demo CHARACTERS_FOLDER [SECONDS] [FOCUS_CHECK_MS] [voice|backdrop]
//
// "backdrop" first covers the screen with a plain desktop picture, for
// screenshots on an X server with no desktop of its own.
#include <QApplication>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QScreen>
#include <QWidget>

#include <cstdio>

#include "agent/agent_platform.h"
#include "agent/desktop_agent.h"
#include "language/random.h"
#include "ports/agent_events.h"
#include "text/utf8.h"

struct PrintedEvents final : velmor::AgentEvents {
    void AgentClicked() override { std::printf("clicked\n"); }
    void AgentDragCompleted() override { std::printf("dragCompleted\n"); }
};

int main(int argc, char** argv) {
    velmor::PrepareAgentPlatform();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: agent_demo CHARACTERS_FOLDER [SECONDS]\n");
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 15;
    const QByteArray option = argc > 4 ? QByteArray(argv[4]) : QByteArray();

    class Backdrop final : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            QLinearGradient sky(0, 0, 0, height());
            sky.setColorAt(0, QColor(120, 170, 220));
            sky.setColorAt(1, QColor(200, 225, 245));
            painter.fillRect(rect(), sky);
        }
    };
    Backdrop backdrop;
    if (option == "backdrop") {
        backdrop.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
        backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
        backdrop.show();
    }

    QWidget main;
    main.setWindowTitle(QStringLiteral("Velmor"));
    auto* layout = new QVBoxLayout(&main);
    auto* input = new QLineEdit(&main);
    input->setPlaceholderText(QString::fromUtf8("Napisz coś…"));
    layout->addWidget(input);
    main.resize(360, 60);
    main.move(460, 900);
    main.show();
    main.activateWindow();
    input->setFocus();

    velmor::SeededRandom dice(1);
    velmor::DesktopAgent agent(QStringList{QString::fromLocal8Bit(argv[1])}, dice);
    PrintedEvents printed;
    agent.SetEvents(&printed);
    QObject::connect(&agent, &velmor::DesktopAgent::voiceOnChanged,
                     [](bool on) { std::printf("voice %s\n", on ? "on" : "off"); });
    if (option == "voice") agent.SetVoiceOn(true);

    struct Cast {
        const char* file;
        QPoint at;
        const char* gesture;
        const char* line;
    };
    const Cast cast[] = {
        {"velmor.acs", QPoint(40, 80), "Wave", "Cześć! Jak się masz? Zażółć gęślą jaźń"},
        {"robby.acs", QPoint(660, 80), "GetAttention", "\\Vol=1\\Witaj, człowieku! Miło mi."},
        {"peedy.acs", QPoint(40, 520), "Pleased", "Ćwir! Lubię ciastka|Ćwir! Lubię słonecznik"},
        {"geenie.acs", QPoint(660, 520), "DoMagic1", "Twoje życzenie jest dla mnie rozkazem!"},
    };
    for (const Cast& c : cast) {
        agent.Load(c.file, c.file);
        velmor::Character* character = agent.Find(c.file);
        if (!character) {
            std::fprintf(stderr, "cannot load %s\n", c.file);
            return 1;
        }
        character->MoveToXY(c.at.x(), c.at.y(), false);
        character->Play(c.gesture);
        character->Speak(velmor::FromUtf8(c.line));
        character->Think(velmor::FromUtf8("Hmm... co by tu odpowiedzieć?"));
        character->MoveToXY(c.at.x() + 120, c.at.y() + 40, true);
        character->Play("Explain");
    }

    QTimer focusCheck;
    QObject::connect(&focusCheck, &QTimer::timeout, [&] {
        std::printf("focus on input line: %s\n", input->hasFocus() && main.isActiveWindow() ? "yes" : "no");
        std::fflush(stdout);
    });
    focusCheck.start(argc > 3 ? std::atoi(argv[3]) : 2000);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    const int result = app.exec();
    std::printf("typed: %s\n", input->text().toUtf8().constData());
    return result;
}
