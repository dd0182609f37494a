// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Long lines in balloons: the balloon stays within the screen and at most
// 40 % of its height, long speech is paged through in order with time to
// read each page, thoughts and over-long lines are cut with "...".
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>

#include "agent/balloon.h"
#include "agent/speech_text.h"
#include "agent_harness.h"

namespace velmor::agent {
namespace {

// An echo as the bot makes one: the same words again and again.
QString Echo(int length) {
    QString text;
    while (text.size() < length) text += QString::fromUtf8("zażółć gęślą jaźń, ala ma kota i psa ");
    return text.left(length);
}

SpeechLine LineOf(const QString& text) { return PrepareSpeech(FromUtf8(text.toStdString()), nullptr); }

TEST(BalloonBoundsTest, AnOverLongLineIsCutAfterAWholeWordWithDots) {
    const SpeechLine shortLine = ShortenForBalloon(LineOf(QStringLiteral("ala ma kota")));
    EXPECT_EQ(shortLine.text, QStringLiteral("ala ma kota"));

    const SpeechLine original = LineOf(Echo(50000));
    const SpeechLine cut = ShortenForBalloon(original);
    EXPECT_LE(cut.text.size(), kLongestBalloonText);
    EXPECT_GT(cut.text.size(), kLongestBalloonText - 40);
    ASSERT_TRUE(cut.text.endsWith(QStringLiteral(" ...")));
    const QString kept = cut.text.chopped(4);
    EXPECT_TRUE(original.text.startsWith(kept + QLatin1Char(' ')));  // whole words only
    EXPECT_EQ(cut.words.join(QLatin1Char(' ')), cut.text);

    // One word longer than a balloon is cut inside it.
    const SpeechLine word = ShortenForBalloon(LineOf(QString(5000, QLatin1Char('a'))));
    EXPECT_LE(word.text.size(), kLongestBalloonText);
    EXPECT_TRUE(word.text.startsWith(QStringLiteral("aaaa")));
    EXPECT_TRUE(word.text.endsWith(QStringLiteral(" ...")));
}

TEST(BalloonBoundsTest, LongSpeechIsPagedInOrderWithinTheHeight) {
    const int tallest = 300;
    const QString text = ShortenForBalloon(LineOf(Echo(50000))).text;
    const BalloonPicture picture(text, BalloonKind::Speech, tallest);
    EXPECT_LE(picture.BubbleSize().height(), tallest);
    ASSERT_GE(picture.PageCount(), 2);
    // Pages follow the text: the page shown never goes back as more is shown,
    // and each page is reached.
    int page = 0;
    std::vector<bool> seen(static_cast<std::size_t>(picture.PageCount()), false);
    for (int chars = 0; chars <= text.size(); ++chars) {
        const int now = picture.PageShowing(chars);
        ASSERT_GE(now, page);
        ASSERT_LE(now, page + 1);
        page = now;
        seen[static_cast<std::size_t>(now)] = true;
    }
    EXPECT_EQ(page, picture.PageCount() - 1);
    for (bool s : seen) EXPECT_TRUE(s);
    // Every page is drawn in the same bubble; different pages differ.
    const QImage first = picture.Render(200, TailSide::Left, 0.5);
    const QImage last = picture.Render(static_cast<int>(text.size()), TailSide::Left, 0.5);
    EXPECT_EQ(first.size(), picture.ImageSize(TailSide::Left));
    EXPECT_EQ(last.size(), first.size());
    EXPECT_NE(first, last);
    // A short line is one page, as tall as its text.
    const BalloonPicture small(QStringLiteral("Raz dwa"), BalloonKind::Speech, tallest);
    EXPECT_EQ(small.PageCount(), 1);
    EXPECT_LT(small.BubbleSize().height(), 60);
}

TEST(BalloonBoundsTest, AThoughtShowsOnePageCutWithDots) {
    const int tallest = 300;
    const QString text = Echo(50000);
    const BalloonPicture cloud(text, BalloonKind::Thought, tallest);
    EXPECT_EQ(cloud.PageCount(), 1);
    EXPECT_LE(cloud.BubbleSize().height(), tallest);
    ASSERT_TRUE(cloud.text().endsWith(QStringLiteral(" ...")));
    EXPECT_TRUE(text.startsWith(cloud.text().chopped(4)));
    EXPECT_GT(cloud.text().size(), 200);  // the page is used, not left half empty
    // Without a space to cut at, the cut falls inside the word.
    const BalloonPicture word(QString(5000, QLatin1Char('a')), BalloonKind::Thought, tallest);
    EXPECT_EQ(word.PageCount(), 1);
    EXPECT_TRUE(word.text().endsWith(QStringLiteral("a ...")));
    // A thought that fits is shown whole.
    const BalloonPicture small(QStringLiteral("Hmm..."), BalloonKind::Thought, tallest);
    EXPECT_EQ(small.text(), QStringLiteral("Hmm..."));
}

// Wherever the figure stands, the tallest balloon stays on the screen.
TEST(BalloonBoundsTest, TheTallestBalloonFitsWhereverTheFigureStands) {
    testing::AgentHarness harness;
    DesktopCharacter* character = harness.LoadShipped();
    ASSERT_NE(character, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const std::string echo = FromUtf8(Echo(50000).toStdString());
    for (const QPoint at : {QPoint(0, 0), QPoint(1080, 0), QPoint(1080, 800), QPoint(0, 800), QPoint(540, 400)}) {
        character->MoveToXY(at.x(), at.y(), false);
        character->Show();
        harness.RunUntilDone(character);
        for (const bool thought : {false, true}) {
            if (thought) character->Think(echo);
            else character->Speak(echo);
            harness.Run(0);
            while (!character->Balloon()->HasLine() && character->Busy()) harness.Run(kFrameMs);
            const QRect balloon = character->Balloon()->geometry();
            EXPECT_TRUE(screen.contains(balloon)) << at.x() << "," << at.y() << (thought ? " thought" : "");
            EXPECT_LE(balloon.height(), screen.height() * 0.4 + 20) << at.x() << "," << at.y();
            character->Stop();
            harness.RunUntilDone(character);
        }
    }
}

// Through the character: a 50,000-character echo spoken and thought.
TEST(BalloonBoundsTest, AFiftyThousandCharacterEchoStaysWithinTheScreen) {
    testing::AgentHarness harness;
    DesktopCharacter* character = harness.LoadShipped();
    ASSERT_NE(character, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    character->MoveToXY(900, 700, false);
    character->Show();
    harness.RunUntilDone(character);
    const std::string echo = FromUtf8(Echo(50000).toStdString());

    character->Speak(echo);
    harness.Run(0);
    BalloonWindow* balloon = character->Balloon();
    ASSERT_TRUE(balloon->isVisible());
    EXPECT_TRUE(screen.contains(balloon->geometry()));
    EXPECT_LE(balloon->geometry().height(), screen.height() * 0.4 + 20);  // the tail's room beside
    const int pages = balloon->PageCount();
    ASSERT_GE(pages, 2);
    int page = 0, turns = 0;
    std::int64_t shown = 0;
    while (character->Busy()) {
        harness.Run(100);  // less than a word's time: no page is missed
        shown += 100;
        if (balloon->HasLine() && balloon->PageShowing() != page) {
            ASSERT_EQ(balloon->PageShowing(), page + 1);
            page = balloon->PageShowing();
            ++turns;
        }
        ASSERT_LT(shown, 3 * 60 * 1000) << "a balloon may not stay for ever";
    }
    EXPECT_EQ(turns, pages - 1);
    EXPECT_FALSE(balloon->isVisible());

    character->Think(echo);
    harness.Run(0);
    while (!character->BalloonIsThought() && character->Busy()) harness.Run(kFrameMs);
    ASSERT_TRUE(character->BalloonIsThought());
    EXPECT_TRUE(screen.contains(balloon->geometry()));
    EXPECT_LE(balloon->geometry().height(), screen.height() * 0.4 + 20);
    EXPECT_TRUE(balloon->Text().endsWith(QStringLiteral(" ...")));
    EXPECT_LT(harness.RunUntilDone(character, 5 * 60 * 1000), 60 * 1000);
}

}  // namespace
}  // namespace velmor::agent
