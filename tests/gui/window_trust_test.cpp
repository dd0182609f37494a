// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The window program on a data folder made to turn it against the user: a
// knowledge file linking elsewhere or a planted lock refuses the start, in
// a box and on stderr, and leaves no lock of its own behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace velmor::guitest {
namespace {

// Starts velmor on kb, waits until stderr holds expected (the box then
// stands open), and stops it. Gives stderr.
QString StderrUntil(const QString& kb, const QString& expected) {
    QProcess window;
    window.setWorkingDirectory(kb);
    window.start(QStringLiteral(VELMOR_WINDOW), {QStringLiteral("--data-dir"), kb});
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

TEST(WindowTrust, AKnowledgeLinkToAnotherFileOrAPlantedLockRefusesTheStart) {
    QTemporaryDir root;
    const QString kb = root.filePath("kb");
    CopyFixture(kb);
    QFile notes(root.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("tylko moje\n");
    notes.close();
    QFile::remove(QDir(kb).filePath("dict.ai"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../notes.txt"), QDir(kb).filePath("dict.ai")));
    QString err = StderrUntil(kb, "put the file itself in its place");
    EXPECT_TRUE(
        err.contains("velmor: dict.ai is a symbolic link that is not followed (it leads to a file of another "
                     "name ("))
        << err.toStdString();
    // Refused before the box: even killed there, the folder keeps no lock.
    EXPECT_FALSE(QFile::exists(QDir(kb).filePath("velmor.lock")));

    QFile::remove(QDir(kb).filePath("dict.ai"));
    QFile::copy(QStringLiteral(VELMOR_FIXTURES "/basic/dict.ai"), QDir(kb).filePath("dict.ai"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../notes.txt"), QDir(kb).filePath("velmor.lock")));
    err = StderrUntil(kb, "no velmor starts on the folder without it");
    EXPECT_TRUE(err.contains("velmor: cannot take the data folder's lock " + kb +
                             "/velmor.lock (it is a symbolic link): no velmor starts on the folder without it"))
        << err.toStdString();
    notes.open(QIODevice::ReadOnly);
    EXPECT_EQ(notes.readAll(), QByteArray("tylko moje\n"));
}

}  // namespace
}  // namespace velmor::guitest
