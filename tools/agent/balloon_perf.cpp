// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Measures what a long line costs a balloon: the time from the request to
// the balloon drawn (laid out, painted, its window shaped and shown), the
// worst later frame (each new word and page), the balloon's size against
// the screen's, and how long it stays. Thought clouds the same way.
//
//   balloon_perf CHARACTERS_FOLDER [LENGTH...]
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "agent/agent_platform.h"
#include "agent/agent_time.h"
#include "agent/balloon.h"
#include "agent/desktop_agent.h"
#include "agent/voice.h"
#include "language/random.h"
#include "text/utf8.h"

namespace {

// An echo as the bot makes one: the user's words over and over.
std::string Echo(int length) {
    const std::string words = velmor::FromUtf8("zażółć gęślą jaźń, ala ma kota i psa ");
    std::string text;
    while (static_cast<int>(text.size()) < length) text += words;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

}  // namespace

// Always the last of the range: idle gestures wait as long as a figure allows.
struct LastOfRange final : velmor::Random {
    int Draw(int n) override { return n - 1; }
};

int main(int argc, char** argv) {
    velmor::PrepareAgentPlatform();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: balloon_perf CHARACTERS_FOLDER [LENGTH...]\n");
        return 2;
    }
    std::vector<int> lengths;
    for (int i = 2; i < argc; ++i) lengths.push_back(std::atoi(argv[i]));
    if (lengths.empty()) lengths = {100, 1000, 5000, 20000, 50000};

    auto time = std::make_unique<velmor::agent::ManualAgentTime>();
    velmor::agent::ManualAgentTime* clock = time.get();
    velmor::DesktopAgentSetup setup;
    setup.charactersFolders = QStringList{QString::fromLocal8Bit(argv[1])};
    velmor::ScriptedRandom firstAlternative({});
    LastOfRange lateIdle;
    setup.random = &firstAlternative;
    setup.idleRandom = &lateIdle;
    setup.time = std::move(time);
    velmor::DesktopAgent agent(std::move(setup));
    agent.Load("Measured", "velmor.acs");
    velmor::DesktopCharacter* character = agent.FindCharacter("Measured");
    if (!character) return 1;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("on %s, screen %dx%d\n", qPrintable(QGuiApplication::platformName()), screen.width(), screen.height());
    character->MoveToXY(screen.right() - 300, screen.bottom() - 300, false);
    character->Show();
    clock->Advance(0);
    while (character->Busy()) clock->Advance(20);

    for (const bool thought : {false, true}) {
        for (const int length : lengths) {
            const std::string text = Echo(length);
            QElapsedTimer timer;
            timer.start();
            if (thought) {
                character->Think(text);
                clock->Advance(0);  // the Think gesture begins
                const int gesture = character->figure().FindAnimation(QStringLiteral("Think"))->duration;
                clock->Advance(gesture - 1);
                timer.restart();
                clock->Advance(1);  // the gesture's last frame and the cloud
            } else {
                character->Speak(text);
                clock->Advance(0);  // the balloon with its first word
            }
            const double first = Ms(timer);
            app.processEvents();
            velmor::agent::BalloonWindow* balloon = character->Balloon();
            const QRect rect = balloon->geometry();
            const bool within = screen.contains(rect);
            const int pages = balloon->PageCount();
            double worst = 0;
            std::int64_t shownFor = 0;
            // Frame by frame: the figure's, each new word's, each page's.
            while (character->Busy() && balloon->HasLine()) {
                timer.restart();
                clock->Advance(velmor::agent::kFrameMs);
                const double ms = Ms(timer);
                worst = std::max(worst, ms);
                shownFor += velmor::agent::kFrameMs;
            }
            while (character->Busy()) clock->Advance(20);
            std::printf(
                "%-7s %6d chars: drawn in %6.2f ms; later frames at most %6.2f ms; %3dx%-3d px "
                "(%.0f %% of the height), %s the screen, %d page(s), shown %.0f s\n",
                thought ? "thought" : "speech", length, first, worst, rect.width(), rect.height(),
                100.0 * rect.height() / screen.height(), within ? "within" : "OUTSIDE", pages, shownFor / 1000.0);
        }
    }
    // The cloud's drawing alone, without the bound, to show it grows in
    // step with the text: (the agent never draws one this tall).
    for (const int length : lengths) {
        const QString text = QString::fromUtf8(velmor::ToUtf8(Echo(length)));
        QElapsedTimer timer;
        timer.start();
        const velmor::agent::BalloonPicture cloud(text, velmor::agent::BalloonKind::Thought);
        const QImage image = cloud.Render(static_cast<int>(text.size()), velmor::agent::TailSide::Left, 0.5);
        std::printf("unbounded cloud %6d chars: %8.2f ms, %dx%d px\n", length, Ms(timer), image.width(),
                    image.height());
    }
    return 0;
}
