// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Measures what a character costs on a real display: memory for one loaded
// character, CPU time at rest (with its idle blinks) over a stretch of time,
// and the frames actually painted per second during animations.
//
//   agent_perf CHARACTERS_FOLDER [REST_SECONDS] [FILE]
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>

#include "agent/agent_platform.h"
#include "agent/desktop_agent.h"
#include "character/characters.h"
#include "language/random.h"
#include "text/utf8.h"

namespace {

// Takes its figures from the process itself: user plus system CPU time, resident memory, and paint
// events seen by a filter on the figure's window. The agent runs in real time, so each phase
// issues its requests and then waits in an event loop while they play. Readings are differences
// between two moments, which makes the order of phases matter: baseline, one character, rest,
// single animations, then the other characters.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // A line such as "VmRSS:   1234 kB" loses its six-character label and surrounding blanks, and
    // the part before the next space gives 1234. A result of -1 means the value couldn't be read.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void Wait(int ms) {
    // A nested event loop keeps timers and painting going during the wait; a plain sleep would
    // freeze the animations being measured.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so the window still paints itself; true would
        // swallow it.
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    velmor::PrepareAgentPlatform();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: agent_perf CHARACTERS_FOLDER [REST_SECONDS] [FILE]\n");
        return 2;
    }
    const int restSeconds = argc > 2 ? std::atoi(argv[2]) : 20;
    const char* file = argc > 3 ? argv[3] : "velmor.acs";
    velmor::SeededRandom dice(3);
    velmor::DesktopAgent agent(QStringList{QString::fromLocal8Bit(argv[1])}, dice);
    Wait(300);
    const long before = ResidentKb();

    agent.Load("Measured", file);
    velmor::DesktopCharacter* character = agent.FindCharacter("Measured");
    if (!character) return 1;
    PaintCounter counter;
    character->FigureWindow()->installEventFilter(&counter);
    character->MoveToXY(400, 300, false);
    character->Show();
    character->Speak(velmor::FromUtf8("Cześć! Jak się masz? Zażółć gęślą jaźń"));
    Wait(8000);
    const long oneCharacter = ResidentKb();

    std::printf("%s on %s\n", file, qPrintable(QGuiApplication::platformName()));
    std::printf("memory: %ld kB before loading, %ld kB with one character shown and spoken (+%ld kB)\n", before,
                oneCharacter, oneCharacter - before);

    // The filter has been counting since before the character was shown, so the count restarts
    // here.
    counter.paints = 0;
    const double cpu0 = CpuSeconds();
    Wait(restSeconds * 1000);
    const double rest = CpuSeconds() - cpu0;
    std::printf("at rest for %d s: %.3f s CPU = %.2f %% of one core; %d frames painted (idle gestures)\n", restSeconds,
                rest, 100 * rest / restSeconds, counter.paints);

    for (const char* name : {"Wave", "Explain", "DoMagic1"}) {
        // The character file must contain all three animations, since the lookup result is used
        // directly.
        const int duration = character->figure().FindAnimation(name)->duration;
        counter.paints = 0;
        const double start = CpuSeconds();
        character->Play(name);
        Wait(duration);
        const double used = CpuSeconds() - start;
        // For example, 30 paints in 2000 ms print as 15.0 fps, and 0.1 s of CPU time as 5.0 %.
        std::printf("%s (%d ms): %d frames = %.1f fps; %.1f %% of one core\n", name, duration, counter.paints,
                    counter.paints * 1000.0 / duration, 100 * used * 1000 / duration);
        // Leaves a gap so that late frames of one animation fall before the next count is reset.
        Wait(800);
    }

    // The measured character isn't unloaded first, so the final memory figure includes it.
    for (const velmor::CharacterChoice& other : velmor::kCharacterChoices) agent.Load(other.id, other.file);
    Wait(300);
    std::printf("memory with all %zu loaded: %ld kB\n", velmor::kCharacterChoices.size(), ResidentKb());
    return 0;
}
