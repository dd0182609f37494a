// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Finding and loading character files: the knowledge folder first, then the
// installed folder, by file name only; failures leave nothing behind.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "agent_harness.h"

namespace velmor {
namespace {

using testing::AgentHarness;

QByteArray Shipped(const char* file) {
    QFile f(testing::ShippedFolder() + "/" + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(LoadingTest, FindsTheFileInTheKnowledgeFolderBeforeTheInstalledOne) {
    QTemporaryDir here;
    QByteArray local = Shipped("velmor.acs");
    local.replace("name \"Velmor\"", "name \"Velmor z folderu\"");
    Write(here.filePath("velmor.acs"), local);
    AgentHarness harness({here.path(), testing::ShippedFolder()});
    harness.agent->Load("Velmor", "velmor.acs");
    harness.agent->Load("Robby", "robby.acs");
    ASSERT_NE(harness.agent->FindCharacter("Velmor"), nullptr);
    EXPECT_EQ(harness.agent->FindCharacter("Velmor")->figure().name, QString::fromUtf8("Velmor z folderu"));
    ASSERT_NE(harness.agent->FindCharacter("Robby"), nullptr);
    EXPECT_EQ(harness.agent->FindCharacter("Robby")->figure().name, "Robby");
}

TEST(LoadingTest, FindIgnoresCaseIncludingPolishLetters) {
    AgentHarness harness;
    harness.agent->Load(testing::Cp1250("Żaba"), "peedy.acs");
    Character* found = harness.agent->Find(testing::Cp1250("żABA"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, harness.agent->Find(testing::Cp1250("ŻABA")));
    EXPECT_EQ(harness.agent->Find("zaba"), nullptr);
}

TEST(LoadingTest, AFailedLoadLeavesNoCharacterUnderItsId) {
    QTemporaryDir here;
    Write(here.filePath("broken.acs"), Shipped("geenie.acs").left(5000));
    Write(here.filePath("noise.acs"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 12));
    QDir(here.path()).mkdir("folder.acs");
    AgentHarness harness({here.path(), testing::ShippedFolder()});
    for (const char* file : {"missing.acs", "broken.acs", "noise.acs", "folder.acs", ""}) {
        harness.agent->Load("Geenie", "geenie.acs");
        ASSERT_NE(harness.agent->Find("Geenie"), nullptr);
        harness.agent->Load("Geenie", file);
        EXPECT_EQ(harness.agent->Find("Geenie"), nullptr) << file;
    }
}

TEST(LoadingTest, AFailedLoadIsReportedWithEveryPlaceLookedIn) {
    QTemporaryDir here, elsewhere;
    Write(here.filePath("broken.acs"), Shipped("geenie.acs").left(5000));
    AgentHarness harness({here.path(), elsewhere.path()});
    QStringList reports;
    QObject::connect(harness.agent.get(), &DesktopAgent::loadFailed,
                     [&reports](const QString& message) { reports.append(message); });

    harness.agent->Load("Velmor", "missing.acs");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QString::fromUtf8("Nie można znaleźć pliku postaci missing.acs; szukano: ")))
        << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains(QDir(here.path()).filePath("missing.acs"))) << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains(QDir(elsewhere.path()).filePath("missing.acs"))) << reports[0].toStdString();

    harness.agent->Load("Velmor", "broken.acs");
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[1].contains(QString::fromUtf8("uszkodzony"))) << reports[1].toStdString();

    // A name with a folder in it is never looked up, even where such a file
    // exists: a character is read only from the folders the agent was given.
    QDir(here.path()).mkdir("sub");
    Write(here.filePath("sub/velmor.acs"), Shipped("velmor.acs"));
    for (const QString& path : {QStringLiteral("sub/velmor.acs"), here.filePath("sub/velmor.acs"), QStringLiteral(".."),
                                QStringLiteral("../velmor.acs")}) {
        reports.clear();
        harness.agent->Load("Velmor", path.toStdString());
        EXPECT_EQ(harness.agent->Find("Velmor"), nullptr) << path.toStdString();
        ASSERT_EQ(reports.size(), 1) << path.toStdString();
        EXPECT_TRUE(reports[0].contains(QString::fromUtf8("sama nazwa pliku"))) << reports[0].toStdString();
    }

    // A character that loads says nothing.
    reports.clear();
    AgentHarness shipped;
    QObject::connect(shipped.agent.get(), &DesktopAgent::loadFailed,
                     [&reports](const QString& m) { reports.append(m); });
    shipped.agent->Load("Velmor", "velmor.acs");
    EXPECT_TRUE(reports.isEmpty());
}

// A file prepared ahead (looked up, read and test-drawn on a worker) loads
// as it would have loaded: the same figure, and a failure told when the file
// is loaded, not when it was prepared. A load of another file, or a second
// load of the same one, looks the file up again.
TEST(LoadingTest, APreparedFileLoadsAsItWouldHaveLoaded) {
    QTemporaryDir here;
    Write(here.filePath("broken.acs"), Shipped("geenie.acs").left(5000));
    AgentHarness harness({here.path(), testing::ShippedFolder()});
    QStringList reports;
    QObject::connect(harness.agent.get(), &DesktopAgent::loadFailed,
                     [&reports](const QString& message) { reports.append(message); });

    harness.agent->Prepare("velmor.acs");
    harness.agent->Load("Robby", "robby.acs");
    ASSERT_NE(harness.agent->FindCharacter("Robby"), nullptr);
    harness.agent->Load("Velmor", "velmor.acs");
    ASSERT_NE(harness.agent->FindCharacter("Velmor"), nullptr);
    AgentHarness plain({here.path(), testing::ShippedFolder()});
    plain.agent->Load("Velmor", "velmor.acs");
    EXPECT_EQ(harness.agent->FindCharacter("Velmor")->figure().name,
              plain.agent->FindCharacter("Velmor")->figure().name);
    EXPECT_EQ(harness.agent->FindCharacter("Velmor")->figure().size,
              plain.agent->FindCharacter("Velmor")->figure().size);
    EXPECT_EQ(harness.agent->FindCharacter("Velmor")->figure().animations.size(),
              plain.agent->FindCharacter("Velmor")->figure().animations.size());
    EXPECT_TRUE(reports.isEmpty());

    for (const char* file : {"broken.acs", "missing.acs"}) {
        reports.clear();
        AgentHarness prepared({here.path(), testing::ShippedFolder()});
        QObject::connect(prepared.agent.get(), &DesktopAgent::loadFailed,
                         [&reports](const QString& message) { reports.append(message); });
        prepared.agent->Prepare(file);
        prepared.agent->Load("Geenie", "geenie.acs");
        EXPECT_TRUE(reports.isEmpty()) << file;  // nothing told before the file's own load
        prepared.agent->Load("Velmor", file);
        EXPECT_EQ(prepared.agent->FindCharacter("Velmor"), nullptr) << file;
        harness.agent->Load("Velmor", file);
        ASSERT_EQ(reports.size(), 2) << file;
        EXPECT_EQ(reports[0], reports[1]) << file;
        // Loaded again, it is looked up again, and told again.
        prepared.agent->Load("Velmor", file);
        EXPECT_EQ(reports.size(), 3) << file;
    }
}

// An agent that goes before loading what it prepared ends the worker first.
TEST(LoadingTest, AnAgentGoesWithAPreparedFileNeverLoaded) {
    for (const char* file : {"velmor.acs", "missing.acs"}) {
        AgentHarness harness;
        harness.agent->Prepare(file);
    }
}

TEST(LoadingTest, EachShippedCharacterLoadsHidden) {
    AgentHarness harness;
    for (const char* file : testing::kCharacterFiles) {
        harness.agent->Load(file, file);
        DesktopCharacter* character = harness.agent->FindCharacter(file);
        ASSERT_NE(character, nullptr) << file;
        EXPECT_FALSE(character->IsShown()) << file;
        EXPECT_FALSE(character->FigureWindow()->isVisible()) << file;
    }
}

}  // namespace
}  // namespace velmor
