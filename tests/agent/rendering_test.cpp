// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Drawing offscreen: every shipped character has every animation the system
// asks for, each moves visibly and differently, and balloons show Polish.
#include <QFile>
#include <QStringList>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>

#include "agent/balloon.h"
#include "agent/character_file.h"
#include "agent/figure_painter.h"
#include "agent_harness.h"
#include "character/gestures.h"

namespace velmor::agent {
namespace {

// The gestures the bot plays, by the names the character files give them.
QStringList Gestures() {
    QStringList names;
    // The length is passed along because a string_view need not end in a zero byte.
    for (std::string_view name : kGestures) names.append(QString::fromLatin1(name.data(), qsizetype(name.size())));
    return names;
}
// These must exist in each character as well, but their lengths are not checked as those of the
// gestures are.
const char* const kOthers[] = {"RestPose", "Showing", "Hiding", "Speaking", "Blink", "LookAround"};

// A file that cannot be opened gives nullopt, so each test asserts the result before using the
// figure.
std::optional<Figure> LoadShipped(const char* file) {
    QFile f(testing::ShippedFolder() + "/" + file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.readAll();
    return ReadCharacterFile(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// Pixels whose colour differs noticeably.
int Differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reads rows directly as 32-bit pixels, so both images must have such a format, and b must
        // be at least as large as a.
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
                          std::abs(qBlue(p[x]) - qBlue(q[x])) + std::abs(qAlpha(p[x]) - qAlpha(q[x]));
            // The four channel differences are added up: 12 in each makes 48 and does not count,
            // 13 in each makes 52 and does.
            count += d > 48 ? 1 : 0;
        }
    }
    return count;
}

// Bounds the pixels that are more than half opaque, so faint edges do not enlarge the result. An
// image without such pixels gives an empty rectangle, which the animation test uses to find blank
// frames.
QRect OpaqueBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

constexpr int kSamples = 8;

// Samples lie evenly inside the animation, never at its very start or end: a duration of 1800 is
// drawn at 200, 400 and so on up to 1600. Using the same fractions for each animation lets two of
// different lengths be compared frame by frame.
std::vector<QImage> Frames(const Figure& figure, const Animation& animation) {
    std::vector<QImage> frames;
    for (int i = 1; i <= kSamples; ++i)
        frames.push_back(RenderAnimationFrame(figure, &animation, animation.duration * i / (kSamples + 1.0)));
    return frames;
}

class ShippedCharacterTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedCharacterTest, StandsAtAFriendlySizeInItsWindow) {
    const auto figure = LoadShipped(GetParam());
    ASSERT_TRUE(figure);
    // Only the drawn body is measured, as the window around it may be larger.
    const QRect body = OpaqueBounds(RenderFigure(*figure, RestingPose(*figure)));
    EXPECT_GE(body.height(), 128);
    EXPECT_LE(body.height(), 160);
    EXPECT_TRUE(QRect(QPoint(0, 0), figure->size).contains(body));
}

TEST_P(ShippedCharacterTest, HasEveryAnimationAtItsLength) {
    const auto figure = LoadShipped(GetParam());
    ASSERT_TRUE(figure);
    for (const QString& name : Gestures()) {
        const Animation* animation = figure->FindAnimation(name);
        ASSERT_NE(animation, nullptr) << name.toStdString();
        if (name == "DoMagic1") {
            EXPECT_GE(animation->duration, 4000);
            EXPECT_LE(animation->duration, 5000);
        } else {
            EXPECT_GE(animation->duration, 1000) << name.toStdString();
            EXPECT_LE(animation->duration, 3000) << name.toStdString();
        }
    }
    for (const char* name : kOthers) EXPECT_NE(figure->FindAnimation(name), nullptr) << name;
    EXPECT_FALSE(figure->idles.empty());
}

TEST_P(ShippedCharacterTest, EveryAnimationMovesAwayFromTheRestPoseAndDiffersFromTheOthers) {
    const auto figure = LoadShipped(GetParam());
    ASSERT_TRUE(figure);
    const QImage rest = RenderFigure(*figure, RestingPose(*figure));
    std::map<QString, std::vector<QImage>> frames;
    const QStringList gestures = Gestures();
    for (const QString& name : gestures) frames[name] = Frames(*figure, *figure->FindAnimation(name));
    for (const char* name : kOthers) frames[name] = Frames(*figure, *figure->FindAnimation(name));
    for (const auto& [name, images] : frames) {
        int most = 0;
        for (const QImage& image : images) {
            // Only Hiding may have a frame with nothing solid in it.
            EXPECT_FALSE(OpaqueBounds(image).isEmpty() && name != "Hiding") << name.toStdString();
            // The sample furthest from rest decides, so an animation may pass through the rest
            // pose on its way.
            most = std::max(most, Differing(image, rest));
        }
        // Blink, LookAround and Speaking need only a small change, so 20 pixels are enough where
        // the others need more than 400.
        EXPECT_GT(most, name == "Blink" || name == "LookAround" || name == "Speaking" ? 20 : 400) << name.toStdString();
    }
    for (const QString& a : gestures) {
        for (const QString& b : gestures) {
            // Skips a gesture paired with itself and takes each pair once, in name order.
            if (a >= b) continue;
            int apart = 0;
            // Differences add up over the eight samples, so 1500 means about 188 pixels a frame;
            // two gestures may look alike for a moment if they part clearly elsewhere.
            for (int i = 0; i < kSamples; ++i) apart += Differing(frames[a][i], frames[b][i]);
            EXPECT_GT(apart, 1500) << a.toStdString() << " and " << b.toStdString();
        }
    }
}

TEST_P(ShippedCharacterTest, DoMagicShowsMagic) {
    const auto figure = LoadShipped(GetParam());
    ASSERT_TRUE(figure);
    const Animation* magic = figure->FindAnimation("DoMagic1");
    ASSERT_NE(magic, nullptr);
    const double t = magic->duration / 2.0;
    const Pose pose = PoseAt(*figure, magic, t);
    // Both pictures use the same pose and differ only in whether the animation and time are
    // passed, so what is counted is what the animation draws besides the pose.
    EXPECT_GT(Differing(RenderFigure(*figure, pose, magic, t), RenderFigure(*figure, pose)), 100);
}

// Runs each TEST_P above once for each file in the list, so a character added there is tested
// without further changes.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedCharacterTest, ::testing::ValuesIn(testing::kCharacterFiles));

TEST(BalloonTest, TheFontHasEveryPolishLetter) {
    const QFontMetrics metrics(BalloonFont());
    for (const QChar c : QString::fromUtf8("ĄĆĘŁŃÓŚŹŻąćęłńóśźż")) EXPECT_TRUE(metrics.inFont(c)) << int(c.unicode());
}

TEST(BalloonTest, PolishLettersAreDrawnAsThemselves) {
    const BalloonPicture polish(QString::fromUtf8("Zażółć gęślą jaźń"), BalloonKind::Speech);
    // The same line without its marks: a letter drawn without its mark would bring the two
    // pictures closer together.
    const BalloonPicture plain(QStringLiteral("Zazolc gesla jazn"), BalloonKind::Speech);
    const int length = polish.text().size();
    const QImage a = polish.Render(length, TailSide::Left, 0.5);
    const QImage b = plain.Render(length, TailSide::Left, 0.5);
    // Differing walks both images by the size of the first, so equal sizes must be certain before
    // it is called.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_GT(Differing(a, b), 30);
}

TEST(BalloonTest, WordsNotYetSaidAreNotDrawn) {
    const BalloonPicture line(QStringLiteral("Raz dwa trzy"), BalloonKind::Speech);
    const QImage none = line.Render(0, TailSide::Left, 0.5);
    // The first argument counts characters, not words: 3 ends after Raz, and 12 is the whole line.
    const QImage first = line.Render(3, TailSide::Left, 0.5);
    const QImage all = line.Render(12, TailSide::Left, 0.5);
    EXPECT_GT(Differing(none, first), 10);
    EXPECT_GT(Differing(first, all), 10);
    // The size is asked for without a count of characters, and must match the picture of the full
    // line.
    EXPECT_EQ(line.ImageSize(TailSide::Left), all.size());
}

TEST(BalloonTest, ThoughtsAreCloudsNotSpeechBalloons) {
    const QString text = QStringLiteral("Hmm...");
    const QImage speech = BalloonPicture(text, BalloonKind::Speech).Render(6, TailSide::Bottom, 0.5);
    const QImage thought = BalloonPicture(text, BalloonKind::Thought).Render(6, TailSide::Bottom, 0.5);
    EXPECT_NE(speech.size(), thought.size());
}

TEST(BalloonTest, ABalloonStaysOnTheScreen) {
    testing::AgentHarness harness;
    DesktopCharacter* character = harness.LoadShipped();
    const QRect screen(0, 0, 1280, 1024);
    // Four places near the corners, where the balloon has little room on two sides, and one near
    // the middle.
    for (const QPoint at : {QPoint(0, 0), QPoint(1080, 0), QPoint(1080, 800), QPoint(0, 800), QPoint(540, 400)}) {
        character->MoveToXY(at.x(), at.y(), false);
        character->Show();
        // The move must be finished before the balloon is placed, as the overlap is counted from
        // this position.
        harness.RunUntilDone(character);
        character->Speak("To jest dosyć długie zdanie, które musi się zmieścić na ekranie obok postaci.");
        harness.Run(0);
        ASSERT_TRUE(character->Balloon()->isVisible());
        const QRect balloon = character->Balloon()->geometry();
        EXPECT_TRUE(screen.contains(balloon)) << at.x() << "," << at.y();
        // Beside the figure, not over it: at most a tail's worth of the figure is covered.
        const QImage figure = character->RenderFrame();
        int covered = 0;
        // Adding the figure's corner turns its pixel into a screen position. Only solid pixels
        // count, so the balloon may lie over the clear margin of the window.
        for (int y = 0; y < figure.height(); ++y)
            for (int x = 0; x < figure.width(); ++x)
                covered += qAlpha(figure.pixel(x, y)) > 128 && balloon.contains(at + QPoint(x, y)) ? 1 : 0;
        EXPECT_LT(covered, 120) << at.x() << "," << at.y();
        // Lets the speech end, so the next place starts with no balloon left open.
        harness.RunUntilDone(character);
    }
}

}  // namespace
}  // namespace velmor::agent
