// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// On a real X server (run under xvfb-run): a balloon never takes a click
// meant for the window beneath it, neither on its bubble (a check box there
// toggles) nor beside it, and a balloon of a 50,000-character line stays on
// the screen. With "openbox" the window manager runs too (it would frame a
// balloon it manages, and the frame takes the click). Exit status 0 when it
// holds, 1 when not, 77 without an X display or without openbox.
//
//   balloon_clicks CHARACTERS_FOLDER [openbox]
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "agent/agent_platform.h"
#include "agent/balloon.h"
#include "agent/desktop_agent.h"
#include "language/random.h"
#include "text/utf8.h"

namespace {

// Runs a nested event loop for ms milliseconds, so that painting, timers and X events go on while
// main waits. With a plain sleep no press would reach a widget.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class Beneath final : public QWidget {
public:
    Beneath() : box(QStringLiteral("beneath"), this) {}
    QCheckBox box;
    std::vector<QPoint> presses;

protected:
    void mousePressEvent(QMouseEvent* event) override { presses.push_back(event->globalPosition().toPoint()); }
};

// Moves the real pointer through the X server, so that the server itself decides which window gets
// the click. True means xdotool ran and exited with 0; the press arrives later, so the caller
// still has to Wait.
bool Click(QPoint at) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                              QStringLiteral("click"), QStringLiteral("1")}) == 0;
}

// Starts openbox and waits until it manages the screen.
bool StartOpenbox(QProcess& openbox) {
    openbox.start(QStringLiteral("openbox"), {});
    if (!openbox.waitForStarted(5000)) return false;
    for (int i = 0; i < 100; ++i) {
        QProcess query;
        query.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        query.waitForFinished(5000);
        if (query.readAllStandardOutput().contains("window id")) return true;
        Wait(100);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("skipped: no X display\n");
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    velmor::PrepareAgentPlatform();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: balloon_clicks CHARACTERS_FOLDER [openbox]\n");
        return 2;
    }
    QProcess openbox;
    const bool managed = argc > 2 && std::string(argv[2]) == "openbox";
    if (managed && !StartOpenbox(openbox)) {
        std::printf("skipped: openbox (with xprop) could not be started\n");
        return 77;
    }
    struct StopOpenbox {
        QProcess& process;
        ~StopOpenbox() {
            if (process.state() == QProcess::NotRunning) return;
            process.terminate();
            process.waitForFinished(5000);
        }
    } stopOpenbox{openbox};
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Beneath beneath;
    beneath.setGeometry(screen);
    beneath.show();
    Wait(300);

    velmor::ScriptedRandom firstAlternative({});
    velmor::DesktopAgent agent(QStringList{QString::fromLocal8Bit(argv[1])}, firstAlternative);
    agent.Load("Velmor", "velmor.acs");
    velmor::DesktopCharacter* character = agent.FindCharacter("Velmor");
    if (!character) return 1;
    character->MoveToXY(screen.width() / 2, screen.height() / 2, false);
    std::string line;
    while (line.size() < 50000) line += velmor::FromUtf8("zażółć gęślą jaźń, ala ma kota i psa ");
    character->Speak(line);
    for (int i = 0; i < 100 && !character->Balloon()->isVisible(); ++i) Wait(50);
    Wait(600);
    velmor::agent::BalloonWindow* balloon = character->Balloon();
    if (!balloon->isVisible()) {
        std::fprintf(stderr, "no balloon came\n");
        return 1;
    }
    int failures = 0;
    const QRect rect = balloon->geometry();
    if (!screen.contains(rect) || rect.height() > screen.height() * 0.4 + 20) {
        std::fprintf(stderr, "balloon %dx%d at %d,%d is not within the screen's %dx%d and 40 %% of its height\n",
                     rect.width(), rect.height(), rect.x(), rect.y(), screen.width(), screen.height());
        ++failures;
    }
    // A point on the bubble (opaque) and one beside it inside the window
    // (a transparent corner).
    const QImage image = balloon->Picture();
    const QPoint bubble = rect.center();
    QPoint beside(-1, -1);
    for (int y = 0; y < rect.height() && beside.x() < 0; ++y)
        for (int x = 0; x < rect.width() && beside.x() < 0; ++x)
            if (qAlpha(image.pixel(x, y)) == 0) beside = rect.topLeft() + QPoint(x, y);
    if (qAlpha(image.pixel(bubble - rect.topLeft())) < 255) {
        std::fprintf(stderr, "the middle of the balloon is not its bubble\n");
        ++failures;
    }
    // The check box's indicator under the bubble's middle.
    beneath.box.move(beneath.mapFromGlobal(bubble) - QPoint(8, beneath.box.sizeHint().height() / 2));
    beneath.box.show();
    Wait(300);
    const bool was = beneath.box.isChecked();
    if (!Click(bubble)) {
        std::fprintf(stderr, "xdotool failed\n");
        return 1;
    }
    for (int i = 0; i < 20 && beneath.box.isChecked() == was; ++i) Wait(50);
    const bool toggled = beneath.box.isChecked() != was;
    std::printf("a click on the bubble at %d,%d %s the check box beneath\n", bubble.x(), bubble.y(),
                toggled ? "toggled" : "did NOT toggle");
    if (!toggled) ++failures;
    beneath.box.hide();
    Wait(200);
    for (const auto& [name, at] : {std::pair{"on the bubble", bubble}, std::pair{"beside the bubble", beside}}) {
        beneath.presses.clear();
        if (!Click(at)) {
            std::fprintf(stderr, "xdotool failed\n");
            return 1;
        }
        for (int i = 0; i < 20 && beneath.presses.empty(); ++i) Wait(50);
        const bool reached = beneath.presses.size() == 1 && beneath.presses.front() == at;
        std::printf("a click %s at %d,%d %s the window beneath\n", name, at.x(), at.y(),
                    reached ? "reached" : "did NOT reach");
        if (!reached) ++failures;
    }
    std::printf("balloon %dx%d on a %dx%d screen\n", rect.width(), rect.height(), screen.width(), screen.height());
    return failures == 0 ? 0 : 1;
}
