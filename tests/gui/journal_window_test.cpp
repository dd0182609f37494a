// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The window and its journal, and the ways its session ends: an error of any
// kind is shown and the window goes on; a second close after a failed one may
// close without saving; a signal after a failed save ends without a box; a
// recovery is told in the status line, never in the chat log; a second
// window on the folder is refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <new>

#include "app/gui/session_end.h"
#include "app/gui/stop_signals.h"
#include "gui_fakes.h"
#include "knowledge/folder_lock.h"
#include "knowledge/journal_format.h"

namespace velmor::guitest {
namespace {

namespace fs = std::filesystem;

// Chance that fails with an allocation failure at one draw.
class FailingRandom final : public Random {
public:
    int Draw(int) override {
        if (++draws == failAt) throw std::bad_alloc();
        return 0;
    }
    int draws = 0;
    int failAt = -1;
};

struct JournalWindow {
    explicit JournalWindow(bool journal = true) : folder("basic") {
        agent.folder = folder.Path();
        gui::WindowPorts ports{random, agent, waits, dialogs, &recorder};
        ports.journal = journal;
        ports.folder = folder.Path();
        window = std::make_unique<gui::TFMain>(std::move(ports));
        started = window->Start();
        window->ShowCentred();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void Send(const QString& text) {
        window->widgets().Pisz->setText(text);
        QTest::keyClick(window->widgets().Pisz, Qt::Key_Return);
    }
    WorkFolder folder;
    FailingRandom random;
    FakeAgent agent;
    RecordingWaits waits;
    Recorder recorder;
    RecordingDialogs dialogs;
    std::unique_ptr<gui::TFMain> window;
    bool started = false;
};

TEST(WindowErrors, AnAllocationFailureInATurnIsShownAndTheWindowGoesOn) {
    JournalWindow bot;
    const std::vector<Text> before = bot.window->session().knowledge().dictionary.Lines();
    bot.random.failAt = bot.random.draws + 1;
    bot.Send(QStringLiteral("czy lubisz smoki?"));
    EXPECT_EQ(bot.dialogs.errors, (std::vector<QString>{QStringLiteral("std::bad_alloc.")}));
    EXPECT_TRUE(bot.window->isVisible());
    EXPECT_EQ(bot.window->session().knowledge().dictionary.Lines(), before);
    bot.Send(QStringLiteral("czy lubisz smoki?"));
    EXPECT_EQ(bot.dialogs.errors.size(), 1u);
    bot.window->close();
    EXPECT_TRUE(bot.window->IsClosed());
    EXPECT_NE(bot.folder.Read("dict.ai").find("czy lubisz smoki?="), std::string::npos);
}

TEST(WindowClose, ASecondCloseAfterAFailedOneMayCloseWithoutSaving) {
    JournalWindow bot;
    bot.Send(QStringLiteral("czy lubisz smoki?"));
    const std::string before = bot.folder.Read("dict.ai");
    ::chmod(bot.folder.File("dict.ai").c_str(), 0444);
    bot.window->close();
    EXPECT_FALSE(bot.window->IsClosed());
    EXPECT_TRUE(bot.dialogs.questions.empty());  // the first failure only shows its error
    EXPECT_TRUE(bot.window->SaveFailed());
    // "No": the close tries to save again, and fails again.
    bot.window->close();
    EXPECT_EQ(bot.dialogs.questions.size(), 1u);
    EXPECT_FALSE(bot.window->IsClosed());
    EXPECT_EQ(bot.dialogs.errors.size(), 2u);
    // "Yes": the window closes, nothing saved, the journal kept.
    bot.dialogs.answer = true;
    bot.window->close();
    EXPECT_TRUE(bot.window->IsClosed());
    EXPECT_EQ(bot.folder.Read("dict.ai"), before);
    EXPECT_TRUE(fs::exists(bot.folder.File(kJournalFile)));
    ::chmod(bot.folder.File("dict.ai").c_str(), 0644);
}

TEST(WindowClose, ASignalAfterAFailedSaveSavesOnceMoreOrEndsWithoutABox) {
    JournalWindow bot;
    bot.Send(QStringLiteral("czy lubisz smoki?"));
    ::chmod(bot.folder.File("dict.ai").c_str(), 0444);
    bot.window->close();
    ASSERT_EQ(bot.dialogs.errors.size(), 1u);
    EXPECT_EQ(bot.window->CloseFromSignal(), "Cannot create file dict.ai.");
    EXPECT_EQ(bot.dialogs.errors.size(), 1u);  // no box nobody may be there to close
    EXPECT_TRUE(bot.dialogs.questions.empty());
    EXPECT_FALSE(bot.window->IsClosed());
    ::chmod(bot.folder.File("dict.ai").c_str(), 0644);
    EXPECT_EQ(bot.window->CloseFromSignal(), "");
    EXPECT_TRUE(bot.window->IsClosed());
    EXPECT_NE(bot.folder.Read("dict.ai").find("czy lubisz smoki?="), std::string::npos);
}

TEST(WindowClose, HangUpClosesAndSaves) {
    JournalWindow bot;
    gui::StopSignals stop;
    ASSERT_TRUE(stop.Installed());
    gui::CloseOnSessionEnd(*bot.window, stop);
    bot.Send(QStringLiteral("czy lubisz smoki?"));
    ::raise(SIGHUP);
    for (int i = 0; i < 50 && !bot.window->IsClosed(); ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(bot.window->IsClosed());
    EXPECT_NE(bot.folder.Read("dict.ai").find("czy lubisz smoki?="), std::string::npos);
    EXPECT_FALSE(fs::exists(bot.folder.File(kJournalFile)));
}

TEST(WindowJournal, ARecoveryIsToldInTheStatusLineAndNeverInTheLog) {
    std::string journal;
    {
        JournalWindow killed;
        killed.Send(QStringLiteral("czy lubisz smoki?"));
        killed.Send(QStringLiteral("bardzo"));
        // Gone without a close, as a killed program.
        journal = killed.folder.Read(kJournalFile);
        EXPECT_EQ(ReadJournal(journal).turns.size(), 2u);
    }
    // Another folder with the same knowledge, and the journal left behind.
    JournalWindow next;
    next.folder.Write(kJournalFile, journal);
    // The window above was started before the journal came back: start anew.
    next.window.reset();
    gui::WindowPorts ports{next.random, next.agent, next.waits, next.dialogs, &next.recorder};
    ports.journal = true;
    ports.folder = next.folder.Path();
    next.window = std::make_unique<gui::TFMain>(std::move(ports));
    ASSERT_TRUE(next.window->Start());
    // The engine's notice, in the window's language.
    EXPECT_TRUE(next.window->StatusText().startsWith(QString::fromUtf8("odzyskano zmiany z ostatniej sesji: ")))
        << next.window->StatusText().toStdString();
    EXPECT_NE(next.folder.Read("dict.ai").find("czy lubisz smoki?=bardzo;"), std::string::npos);
    EXPECT_EQ(next.folder.Read("rozmowa.log").find("recovered"), std::string::npos);
    EXPECT_TRUE(next.window->session().controls().LogLines().empty());
    EXPECT_TRUE(next.dialogs.errors.empty());
}

// A folder another bot holds (a console, which has no window to raise): a
// box in the messages' language names the folder and what to do, and the
// window touches nothing. The box's text is echoed on stderr as it opens.
TEST(WindowLock, ASecondWindowOnTheFolderIsRefused) {
    WorkFolder folder("basic");
    const FolderLock held(folder.Path());
    ASSERT_EQ(held.state(), FolderLock::State::Held);
    const QString shown = QDir(QString::fromStdString(folder.Path())).canonicalPath();
    const struct {
        const char* lang;
        QString said;
    } cases[] = {
        {"C", "velmor: another velmor is already running on the data folder " + shown +
                  " (velmor.lock is held): close that one first (its window, or velmor-console in a terminal), "
                  "then try again\n"},
        {"pl_PL.UTF-8", QString::fromUtf8("velmor: na katalogu danych ") + shown +
                            QString::fromUtf8(" działa już inny velmor (velmor.lock jest zajęty): najpierw go zamknij "
                                              "(jego okno albo velmor-console w terminalu), potem spróbuj ponownie\n")},
    };
    for (const auto& c : cases) {
        QProcess window;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        window.setProcessEnvironment(env);
        window.start(QStringLiteral(VELMOR_WINDOW),
                     {QStringLiteral("--data-dir"), QString::fromStdString(folder.Path())});
        ASSERT_TRUE(window.waitForStarted(10000));
        QString err;
        for (int i = 0; i < 100 && !err.contains('\n'); ++i) {
            window.waitForReadyRead(100);
            err += QString::fromUtf8(window.readAllStandardError());
        }
        EXPECT_EQ(err.left(err.indexOf(QLatin1Char('\n')) + 1).toStdString(), c.said.toStdString()) << c.lang;
        // The box stands open until the user closes it.
        EXPECT_EQ(window.state(), QProcess::Running) << c.lang;
        window.kill();
        window.waitForFinished(10000);
    }
    EXPECT_FALSE(fs::exists(folder.File("rozmowa.log")));
    EXPECT_FALSE(fs::exists(folder.File(kJournalFile)));
}

// A second window on the folder of a running one brings that one to the
// front and ends at once with status 0, without a box and without touching
// the folder.
TEST(WindowLock, ASecondWindowOnTheFolderRaisesTheFirstAndEnds) {
    WorkFolder folder("basic");
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runtime = home.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkdir(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Not a first run: no question stands in the way.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("config/velmor"))));
    QFile conf(home.filePath(QStringLiteral("config/velmor/velmor.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nnoSwearing=false\n");
    conf.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    const QStringList args = {QStringLiteral("--data-dir"), QString::fromStdString(folder.Path())};
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(VELMOR_WINDOW), args);
    ASSERT_TRUE(first.waitForStarted(10000));
    // Listening once its socket is there.
    for (int i = 0; i < 200 && QDir(runtime).entryList({QStringLiteral("velmor-*.sock")}, QDir::System).isEmpty(); ++i)
        QTest::qWait(50);
    ASSERT_FALSE(QDir(runtime).entryList({QStringLiteral("velmor-*.sock")}, QDir::System).isEmpty());

    QProcess second;
    second.setProcessEnvironment(env);
    QElapsedTimer took;
    took.start();
    second.start(QStringLiteral(VELMOR_WINDOW), args);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardError()), QString());
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first goes on";

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
}

}  // namespace
}  // namespace velmor::guitest
