// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// On a real X server (run under xvfb-run), optionally under openbox: the
// window with the desktop character, wired as the program wires it, while
// five lines are typed one second apart with real keys (xdotool). Each
// reply must stand in the character's balloon within a second of its line
// in the chat log, the last one too: speech left over from earlier turns is
// cut short rather than queued. Prints when each log line and balloon came.
// Exit status 0 when it holds, 1 when not, 77 without an X display, xdotool
// or (asked for) openbox.
//
//   balloon_keeps_up DATA_DIR CHARACTERS_DIR [openbox]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "agent/agent_platform.h"
#include "agent/desktop_agent.h"
#include "app/gui/dialogs.h"
#include "app/gui/form_layout.h"
#include "app/gui/nested_loop_waits.h"
#include "app/gui/tfmain.h"
#include "language/random.h"

namespace {

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ManagerRuns() {
    QProcess query;
    query.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    query.waitForFinished(5000);
    return query.readAllStandardOutput().contains("window id");
}

// Boxes would wait for a click no one gives: each is printed instead.
class PrintedDialogs final : public velmor::gui::Dialogs {
public:
    void ShowError(QWidget*, const QString& text) override { std::printf("error box: %s\n", qPrintable(text)); }
    void ShowMessage(QWidget*, const QString& text) override { std::printf("message box: %s\n", qPrintable(text)); }
    bool AskYesNo(QWidget*, const QString&, const QString&, const QString&) override { return false; }
    void ShowText(QWidget*, const QString&, const QString&) override {}
};

// A balloon's words are the reply's words as far as they have come: those
// after the speaker's name in the log ("Velmor: words"), or the whole line
// once a word past the name shows.
bool ShowsTheStartOf(const QString& balloon, const QString& logLine) {
    const QString shown = balloon.simplified();
    const QString words = logLine.section(QStringLiteral(": "), 1).simplified();
    if (shown.size() >= 3 && words.startsWith(shown)) return true;
    const qsizetype name = logLine.indexOf(QStringLiteral(": "));
    return name >= 0 && shown.size() > name + 2 && logLine.simplified().startsWith(shown);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("skipped: no X display\n");
        return 77;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: balloon_keeps_up DATA_DIR CHARACTERS_DIR [openbox]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    velmor::PrepareAgentPlatform();
    QApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::printf("skipped: xdotool is not installed\n");
        return 77;
    }
    QProcess openbox;
    if (argc > 3 && std::string(argv[3]) == "openbox") {
        openbox.start(QStringLiteral("openbox"), {});
        if (!openbox.waitForStarted(5000)) {
            std::printf("skipped: openbox could not be started\n");
            return 77;
        }
        for (int i = 0; i < 100 && !ManagerRuns(); ++i) Wait(100);
    }
    struct StopOpenbox {
        QProcess& process;
        ~StopOpenbox() {
            if (process.state() == QProcess::NotRunning) return;
            process.terminate();
            process.waitForFinished(5000);
        }
    } stopOpenbox{openbox};

    QTemporaryDir folder;
    for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"})
        QFile::copy(QDir(QString::fromLocal8Bit(argv[1])).filePath(QString::fromLatin1(name)), folder.filePath(name));

    velmor::SeededRandom random(11);
    velmor::SeededRandom agentRandom(12);
    velmor::DesktopAgent agent(QStringList{QString::fromLocal8Bit(argv[2])}, agentRandom);
    velmor::gui::NestedLoopWaits waits;
    PrintedDialogs dialogs;
    velmor::gui::WindowPorts ports{random, agent, waits, dialogs, nullptr};
    ports.folder = folder.path().toStdString();
    ports.turnBegins = [&agent] { agent.CutShortActing(); };
    ports.figureSize = [](velmor::Character& character) {
        const auto* desktop = dynamic_cast<velmor::DesktopCharacter*>(&character);
        return desktop != nullptr ? desktop->figure().size : QSize();
    };
    velmor::gui::TFMain window(std::move(ports));
    agent.SetEvents(&window);
    agent.SetOwnerWindow(&window);
    if (!window.Start()) return 1;
    window.ShowCentred();
    velmor::DesktopCharacter* character = agent.FindCharacter("Velmor");
    if (character == nullptr) {
        std::fprintf(stderr, "no character\n");
        return 1;
    }

    // Every log line and every change of the balloon's words, timed.
    QElapsedTimer clock;
    clock.start();
    struct Said {
        qint64 at;
        QString text;
    };
    std::vector<Said> log;
    std::vector<Said> balloons;
    QPlainTextEdit* memo = window.widgets().Memo;
    int lines = memo->document()->blockCount();
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [&] {
        const int now = memo->document()->blockCount();
        for (int i = lines - 1; i < now; ++i) {
            const QString text = memo->document()->findBlockByNumber(i).text();
            if (!text.isEmpty() && (log.empty() || i >= lines)) log.push_back({clock.elapsed(), text});
        }
        lines = now;
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        const QString text = character->BalloonText();
        if (balloons.empty() || balloons.back().text != text) balloons.push_back({clock.elapsed(), text});
    });
    poll.start(10);

    // The greeting first, as a user sees it; then the input line takes the keys.
    Wait(3000);
    window.activateWindow();
    window.widgets().Pisz->setFocus();
    // The line the window starts with ("czesc") is not this user's.
    window.widgets().Pisz->clear();
    Wait(300);
    const QStringList typed = {QStringLiteral("czesc"), QStringLiteral("co robisz"), QStringLiteral("lubie koty"),
                               QStringLiteral("jak masz na imie"), QStringLiteral("12")};
    std::vector<qint64> sent;
    for (const QString& line : typed) {
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), line});
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        sent.push_back(clock.elapsed());
        Wait(1000);
    }
    Wait(8000);

    // Each typed line's log line, and the bot's lines after it up to the next.
    int failures = 0;
    std::size_t at = 0;
    for (int turn = 0; turn < typed.size(); ++turn) {
        while (at < log.size() && !log[at].text.endsWith(typed[turn])) ++at;
        if (at == log.size()) {
            std::printf("turn %d: the line \"%s\" never reached the log\n", turn + 1, qPrintable(typed[turn]));
            ++failures;
            break;
        }
        std::printf("%6lld ms  %s\n", static_cast<long long>(log[at].at), qPrintable(log[at].text));
        ++at;
        if (at == log.size() || (turn + 1 < typed.size() && log[at].text.endsWith(typed[turn + 1]))) {
            std::printf("turn %d: no reply in the log\n", turn + 1);
            ++failures;
            continue;
        }
        const Said& reply = log[at];
        // When the user's next line is logged within the second, the reply
        // may be cut before it shows (the newest reply wins), but never
        // shown after that line.
        const bool last = turn + 1 == typed.size();
        qint64 next = -1;
        for (std::size_t n = at + 1; !last && n < log.size() && next < 0; ++n)
            if (log[n].text.endsWith(typed[turn + 1])) next = log[n].at;
        const qint64 due = reply.at + 1000;
        // The first moment the balloon shows the reply from the log line on
        // (a balloon opened a moment before the line was logged counts from
        // the line).
        qint64 shown = -1;
        for (std::size_t b = 0; b < balloons.size() && shown < 0; ++b) {
            const bool stillShown = b + 1 == balloons.size() || balloons[b + 1].at >= reply.at;
            if (stillShown && ShowsTheStartOf(balloons[b].text, reply.text)) shown = std::max(balloons[b].at, reply.at);
        }
        std::printf("%6lld ms  %s\n", static_cast<long long>(reply.at), qPrintable(reply.text));
        if (shown >= 0 && (shown <= due || last || next < 0 || shown < next)) {
            std::printf("%6lld ms  in the balloon, %lld ms after the log\n", static_cast<long long>(shown),
                        static_cast<long long>(shown - reply.at));
            if (shown > due) ++failures;
        } else if (shown >= 0) {
            std::printf("%6lld ms  in the balloon, after the next line: stale\n", static_cast<long long>(shown));
            ++failures;
        } else if (!last && next >= 0 && next <= due) {
            std::printf("          cut short by the next line %lld ms later\n",
                        static_cast<long long>(next - reply.at));
        } else {
            std::printf("          the balloon never showed it\n");
            ++failures;
        }
    }
    if (failures != 0) {
        std::printf("the log:\n");
        for (const Said& line : log)
            std::printf("%6lld ms  %s\n", static_cast<long long>(line.at), qPrintable(line.text));
        std::printf("the balloon's words as they changed:\n");
        for (const Said& balloon : balloons)
            std::printf("%6lld ms  [%s]\n", static_cast<long long>(balloon.at), qPrintable(balloon.text));
    }
    std::printf(failures == 0 ? "ok\n" : "%d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
