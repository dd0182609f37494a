// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The window program as a user starts it, on the offscreen platform: each
// start-up problem is told on stderr as well as in a box, and a character
// file that cannot be found names every place looked in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace velmor::guitest {
namespace {

// Starts program (velmor) in folder, waits until stderr holds expected (the
// box then stands open, waiting for a click), and stops it. Gives stderr.
QString StderrUntil(const QString& program, const QStringList& args, const QString& folder,
                    const QStringList& environment, const QString& expected) {
    QProcess window;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    window.setProcessEnvironment(env);
    window.setWorkingDirectory(folder);
    window.start(program, args);
    EXPECT_TRUE(window.waitForStarted(10000));
    QString err;
    for (int i = 0; i < 100 && !err.contains(expected); ++i) {
        window.waitForReadyRead(100);
        err += QString::fromUtf8(window.readAllStandardError());
        if (window.state() == QProcess::NotRunning) break;
    }
    window.kill();
    window.waitForFinished(10000);
    return err + QString::fromUtf8(window.readAllStandardError());
}

void CopyFixture(const QString& to) {
    QDir().mkpath(to);
    const QDir basic(QStringLiteral(VELMOR_FIXTURES "/basic"));
    for (const QString& name : basic.entryList(QDir::Files)) QFile::copy(basic.filePath(name), QDir(to).filePath(name));
}

TEST(StartUpErrors, AreToldOnStderrAsWellAsInTheBox) {
    // An install where the build means to install would be found last of all.
    if (QDir(QStringLiteral(VELMOR_SHARED_DIR)).exists()) GTEST_SKIP() << VELMOR_SHARED_DIR << " is installed";
    QTemporaryDir root;
    const QString kb = root.filePath("kb");
    CopyFixture(kb);
    // A copy of the program outside the build folder, where the source
    // tree's characters are not looked in.
    ASSERT_TRUE(QDir().mkpath(root.filePath("bin")));
    const QString velmor = root.filePath("bin/velmor");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOR_WINDOW), velmor));
    const QString nowhere = QStringLiteral("XDG_DATA_DIRS=") + root.filePath("no-share");
    // In English, whatever the locale the tests run under.
    const QStringList english = {QStringLiteral("LANG=C"), QStringLiteral("LC_ALL="), QStringLiteral("LC_MESSAGES="),
                                 QStringLiteral("LANGUAGE=")};

    // No character file anywhere: the window comes up and says so.
    QString err = StderrUntil(velmor, {"--data-dir", kb}, root.path(), QStringList{nowhere} + english, "velmor.acs");
    EXPECT_TRUE(err.contains("velmor: Cannot find the character file velmor.acs; looked for " + kb + "/velmor.acs, "))
        << err.toStdString();
    EXPECT_TRUE(err.contains(root.filePath("no-share/velmor/characters/velmor.acs"))) << err.toStdString();

    // A knowledge file that cannot be opened (the killed window's lock gone first).
    QFile::remove(QDir(kb).filePath("velmor.lock"));
    QFile::remove(QDir(kb).filePath("generate.ai"));
    err = StderrUntil(velmor, {"--data-dir=" + kb}, root.path(), QStringList{nowhere} + english, "generate.ai");
    EXPECT_TRUE(err.contains("velmor: Cannot open file generate.ai.\n")) << err.toStdString();

    // Missing: said before anything is touched, with the folder and what to do.
    EXPECT_TRUE(err.contains("Looked in " + QDir(kb).canonicalPath() + ". ")) << err.toStdString();
    EXPECT_TRUE(err.contains("--user-data")) << err.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(kb).filePath("velmor.lock")));

    // There but unreadable (a folder in its place): the start's own error,
    // then where it looked and what to do.
    ASSERT_TRUE(QDir(kb).mkdir("generate.ai"));
    err = StderrUntil(velmor, {"--data-dir=" + kb}, root.path(), {nowhere, "LANG=pl_PL.UTF-8", "LC_ALL=", "LANGUAGE="},
                      "--user-data");
    EXPECT_TRUE(err.contains("velmor: Cannot open file generate.ai.\nSzukano w katalogu " + QDir(kb).canonicalPath()))
        << err.toStdString();
    QDir(kb).rmdir("generate.ai");

    // --user-data with nothing installed and nothing of the user's.
    err = StderrUntil(velmor, {"--user-data"}, root.path(),
                      QStringList{nowhere, "HOME=" + root.filePath("home"), "XDG_DATA_HOME="} + english, "looked in");
    EXPECT_TRUE(err.contains("velmor: cannot find the installed knowledge (dict.ai); looked in: "))
        << err.toStdString();
    EXPECT_TRUE(err.contains(root.filePath("no-share/velmor/data"))) << err.toStdString();
}

// The window run from the build folder, before any install (nothing along
// XDG_DATA_DIRS either), brings its character: a second launch on the
// folder is answered by the first, which by then has told any character it
// could not find.
TEST(StartUpErrors, TheWindowInTheBuildFolderFindsItsCharacters) {
    QTemporaryDir root;
    const QString kb = root.filePath("kb");
    CopyFixture(kb);
    const QString runtime = root.filePath("run");
    ASSERT_TRUE(QDir().mkdir(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Not a first run: no question comes first.
    ASSERT_TRUE(QDir().mkpath(root.filePath("config/velmor")));
    QFile conf(root.filePath("config/velmor/velmor.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nnoSwearing=false\n");
    conf.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.remove(QString::fromLatin1(name));
    env.insert("LANG", "C");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", root.path());
    env.insert("XDG_CONFIG_HOME", root.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("XDG_DATA_DIRS", root.filePath("no-share"));
    const QStringList args = {"--data-dir", kb};
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(VELMOR_WINDOW), args);
    ASSERT_TRUE(first.waitForStarted(10000));
    // Listening once its socket is there.
    const auto listening = [&] { return !QDir(runtime).entryList({"velmor-*.sock"}, QDir::System).isEmpty(); };
    for (int i = 0; i < 200 && !listening() && first.state() == QProcess::Running; ++i) first.waitForFinished(50);
    ASSERT_TRUE(listening()) << first.readAllStandardError().toStdString();
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VELMOR_WINDOW), args);
    if (!second.waitForFinished(20000)) second.kill();
    second.waitForFinished(10000);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    first.terminate();
    EXPECT_TRUE(first.waitForFinished(20000));
    const QString err = QString::fromUtf8(first.readAllStandardError());
    EXPECT_FALSE(err.contains("character file")) << err.toStdString();
    EXPECT_EQ(first.exitCode(), 0) << err.toStdString();
}

TEST(WindowCommandLine, HelpOnStdoutAndUsageErrorsExitTwo) {
    struct Case {
        QStringList args;
        QString language;
        int status;
        QString outStart;
        QString errStart;
    } cases[] = {
        {{"--help"}, "C.UTF-8", 0, "usage: velmor [", ""},
        {{"-h"}, "pl_PL.UTF-8", 0, QString::fromUtf8("użycie: velmor ["), ""},
        {{"--bogus"}, "C.UTF-8", 2, "", "velmor: unknown option '--bogus'\nusage: velmor ["},
        {{"--seed"}, "C.UTF-8", 2, "", "velmor: option --seed needs a value\nusage:"},
        {{"--", "--help"}, "C.UTF-8", 2, "", "velmor: unexpected argument '--help'\nusage:"},
    };
    for (const Case& c : cases) {
        QProcess window;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), c.language);
        window.setProcessEnvironment(env);
        window.start(QStringLiteral(VELMOR_WINDOW), c.args);
        ASSERT_TRUE(window.waitForFinished(10000));
        const QString out = QString::fromUtf8(window.readAllStandardOutput());
        const QString err = QString::fromUtf8(window.readAllStandardError());
        EXPECT_EQ(window.exitCode(), c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(c.outStart.isEmpty() ? out.isEmpty() : out.startsWith(c.outStart)) << out.toStdString();
        EXPECT_TRUE(c.errStart.isEmpty() ? err.isEmpty() : err.startsWith(c.errStart)) << err.toStdString();
    }
}

}  // namespace
}  // namespace velmor::guitest
