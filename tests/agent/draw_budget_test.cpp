// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// A character that takes too long to draw is refused at once, like a damaged
// file; the shipped ones are far within the budget.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "agent/draw_budget.h"
#include "agent_harness.h"

namespace velmor::agent {
namespace {

// Within every limit of the format, but each frame is 896 wide, round-joined
// strokes of long curves across the whole window: some 13 s of drawing per
// frame on the development machine.
QByteArray HeavyCharacter() {
    QByteArray file = "velmor-character 1\nname \"Ciezki\"\nsize 1024 1024\n";
    QByteArray path = "M 0 0";
    for (int i = 0; i < 40; ++i)
        path += " C " + QByteArray::number(i * 53 % 1024) + " 1024 " + QByteArray::number(1024 - i * 29 % 1024) +
                " 0 " + QByteArray::number(i % 2 ? 1024 : 0) + " " + QByteArray::number(i * 37 % 1024);
    for (int p = 0; p < 128; ++p) {
        file += "part p" + QByteArray::number(p) + " {\n";
        for (int s = 0; s < 7; ++s) file += "  path \"" + path + "\" stroke #102030 64 round\n";
        file += "}\n";
    }
    file += "end\n";
    return file;
}

// Cheap at rest, with nothing for the first frames to see: every part
// shows a dot, until the gesture "Wave" switches them all to a look of the
// heavy strokes above.
QByteArray CostlyGestureCharacter() {
    QByteArray file = "velmor-character 1\nname \"Machajacy\"\nsize 1024 1024\n";
    QByteArray path = "M 0 0";
    for (int i = 0; i < 40; ++i)
        path += " C " + QByteArray::number(i * 53 % 1024) + " 1024 " + QByteArray::number(1024 - i * 29 % 1024) +
                " 0 " + QByteArray::number(i % 2 ? 1024 : 0) + " " + QByteArray::number(i * 37 % 1024);
    for (int p = 0; p < 128; ++p) {
        file += "part p" + QByteArray::number(p) + " {\n  look {\n    ellipse 0 0 1 1 fill #102030\n  }\n  look {\n";
        for (int s = 0; s < 7; ++s) file += "    path \"" + path + "\" stroke #102030 64 round\n";
        file += "  }\n}\n";
    }
    file += "animation Wave 1000 {\n";
    for (int p = 0; p < 128; ++p) file += "  key p" + QByteArray::number(p) + " look 0 0 300 1 700 1 1000 0\n";
    file += "}\nend\n";
    return file;
}

TEST(DrawBudgetTest, AGestureThatSwitchesToACostlyLookIsRefusedBeforeItIsShown) {
    const QByteArray bytes = CostlyGestureCharacter();
    ASSERT_LT(bytes.size(), 1 << 20);
    std::string error;
    const std::optional<Figure> figure = ReadCharacterFile(std::string_view(bytes.constData(), bytes.size()), &error);
    ASSERT_TRUE(figure.has_value()) << error;
    ASSERT_NE(figure->FindAnimation(QStringLiteral("Wave")), nullptr);
    // The first frames alone would let it through.
    EXPECT_TRUE(FirstFramesDrawWithin(*figure));
    const std::int64_t start = ThreadCpuNs();
    EXPECT_FALSE(AnyFrameDrawsWithin(*figure));
    EXPECT_LT(ThreadCpuNs() - start, 4 * kEveryFrameBudgetNs);

    QTemporaryDir here;
    QFile out(here.filePath("machajacy.acs"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    testing::AgentHarness harness({here.path()});
    QSignalSpy failed(harness.agent.get(), &DesktopAgent::loadFailed);
    harness.agent->Load("Machajacy", "machajacy.acs");
    EXPECT_EQ(harness.agent->FindCharacter("Machajacy"), nullptr);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QString::fromUtf8("rysuje się zbyt długo")));
}

TEST(DrawBudgetTest, AFigureThatTakesTooLongToDrawIsRefusedQuickly) {
    const QByteArray bytes = HeavyCharacter();
    ASSERT_LT(bytes.size(), 1 << 20);
    std::string error;
    const std::optional<Figure> figure = ReadCharacterFile(std::string_view(bytes.constData(), bytes.size()), &error);
    ASSERT_TRUE(figure.has_value()) << error;  // a valid file by its syntax and limits
    const std::int64_t start = ThreadCpuNs();
    EXPECT_FALSE(FirstFramesDrawWithin(*figure));
    // The check stops once the budget is spent (one shape's drawing later).
    EXPECT_LT(ThreadCpuNs() - start, 4 * kFirstFramesBudgetNs);

    // Through the agent: refused like a damaged file, nothing under its id.
    QTemporaryDir here;
    QFile out(here.filePath("ciezki.acs"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    testing::AgentHarness harness({here.path()});
    QSignalSpy failed(harness.agent.get(), &DesktopAgent::loadFailed);
    harness.agent->Load("Ciezki", "ciezki.acs");
    EXPECT_EQ(harness.agent->FindCharacter("Ciezki"), nullptr);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QString::fromUtf8("rysuje się zbyt długo")));
}

TEST(DrawBudgetTest, TheShippedCharactersDrawFarWithinTheBudget) {
    testing::AgentHarness harness;
    for (const char* file : testing::kCharacterFiles) {
        QFile in(testing::ShippedFolder() + "/" + file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        const std::optional<Figure> figure = ReadCharacterFile(std::string_view(bytes.constData(), bytes.size()));
        ASSERT_TRUE(figure.has_value()) << file;
        // A tenth of the budget: room for slow builds and slow machines.
        EXPECT_TRUE(FirstFramesDrawWithin(*figure, kFirstFramesBudgetNs / 10)) << file;
        EXPECT_TRUE(AnyFrameDrawsWithin(*figure, kEveryFrameBudgetNs / 10)) << file;
    }
}

TEST(DrawBudgetTest, TheBudgetIsCountedByTheClockGiven) {
    testing::AgentHarness harness;
    harness.agent->Load("Velmor", "velmor.acs");
    const Figure& figure = harness.agent->FindCharacter("Velmor")->figure();
    // Every question of the clock costs a millisecond.
    std::int64_t now = 0;
    const auto ticking = [&] { return now += 1'000'000; };
    EXPECT_FALSE(FirstFramesDrawWithin(figure, 10'000'000, ticking));
    now = 0;
    EXPECT_TRUE(FirstFramesDrawWithin(figure, std::int64_t{1} << 50, ticking));
}

}  // namespace
}  // namespace velmor::agent
