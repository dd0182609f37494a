// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Where the character stands: beside the window as the window's design puts
// it, clear of the input line and the check boxes, on whatever screen the
// window opens, while the engine asks for the same places as ever.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QTest>

#include "app/gui/character_placement.h"
#include "app/gui/image1.h"
#include "gui_fakes.h"

namespace velmor::guitest {
namespace {

using Lines = std::vector<Text>;

constexpr QPoint kDesign(294, 315);
constexpr QPoint kBareArea(20, 385);

QRect Figure(FakeCharacter& character) { return QRect(QPoint(character.left, character.top), kFigureSize); }

// The input line and the check boxes, on the screen, for a window at form.
QRect Band(const WindowBot& bot, QPoint form) {
    const QRect line = bot.w().Pisz->geometry();
    return QRect(form + QPoint(0, line.top()), QSize(bot.window->width(), bot.window->height() - line.top()));
}

void ClickForm(gui::TFMain& window, QPoint at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); }

TEST(Placement, FitFigureLiftsMovesBesideAndKeepsOnScreen) {
    gui::FormPlace place;
    place.screen = QRect(0, 0, 800, 600);
    place.beside = QRect(-6, 100, 812, 401);
    place.keepClear = QRect(-6, 444, 812, 57);
    const QSize size(200, 212);
    struct Case {
        QPoint asked;
        QPoint expected;
        const char* why;
    } cases[] = {
        {{100, 50}, {100, 50}, "clear of the band and on screen: as asked"},
        {{500, 300}, {500, 232}, "over the band: lifted just above it"},
        {{800, 500}, {600, 232}, "off the screen: pushed on, then lifted"},
        {{-300, -40}, {0, 0}, "off the top-left corner"},
    };
    for (const Case& c : cases) EXPECT_EQ(gui::FitFigure(c.asked, size, place), c.expected) << c.why;

    // No room above the band (the window pushed up past the screen's top):
    // beside the window, on the side with room.
    place.screen = QRect(0, 0, 1400, 600);
    place.beside = QRect(100, -200, 812, 401);
    place.keepClear = QRect(100, 144, 812, 57);
    EXPECT_EQ(gui::FitFigure(QPoint(600, 100), size, place), QPoint(912, 100));
    place.beside = QRect(500, -200, 812, 401);
    place.keepClear = QRect(500, 144, 812, 57);
    EXPECT_EQ(gui::FitFigure(QPoint(600, 100), size, place), QPoint(300, 100));
}

TEST(Placement, TheCharacterComesInBesideTheWindowClearOfTheControlsOnAnyScreen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    for (QScreen* screen : screens) {
        SCOPED_TRACE(screen->name().toStdString());
        WindowBot bot({}, true, "basic", screen);
        ASSERT_TRUE(bot.started);
        // The engine asks for its place as ever.
        EXPECT_EQ(bot.recorder.Take(),
                  (Lines{"Connect", "Load velmor velmor.acs", "Show", "MoveToXY 800 500", "SetSoundEffectsOn true"}));
        FakeCharacter* character = bot.agent.Loaded("velmor");
        ASSERT_NE(character, nullptr);
        const QPoint centred = bot.window->CentredPosition();
        EXPECT_TRUE(screen->availableGeometry().contains(Figure(*character)));
        EXPECT_FALSE(Figure(*character).intersects(Band(bot, centred)));
        // Across, the window's design holds: as far from the window's left edge.
        EXPECT_EQ(character->left - centred.x(), 800 - kDesign.x());
        // Over the picture, not in the chat log.
        EXPECT_GE(character->left, centred.x() + bot.w().Image1->x());

        bot.window->ShowCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bot.window.get()));
        EXPECT_EQ(bot.window->pos(), centred);
        // The first follow step asks for the centring offset as ever; the
        // character already stands there and does not jump.
        const QRect before = Figure(*character);
        ClickForm(*bot.window, kBareArea);
        const QPoint offset = centred - kDesign;
        EXPECT_EQ(bot.recorder.Take(),
                  (Lines{"MoveToXY " + std::to_string(800 + offset.x()) + " " + std::to_string(500 + offset.y())}));
        EXPECT_EQ(Figure(*character), before);
        // Later window moves are followed one for one.
        bot.window->move(centred + QPoint(-12, 7));
        ClickForm(*bot.window, kBareArea);
        EXPECT_EQ(Figure(*character), before.translated(-12, 7));
        EXPECT_EQ(bot.recorder.Take().size(), 1u);
    }
}

TEST(Placement, TheWindowBackAtItsDesignPlaceTakesTheCharacterAlongUnasked) {
    WindowBot bot;
    bot.window->ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bot.window.get()));
    FakeCharacter* character = bot.agent.Loaded("velmor");
    ASSERT_NE(character, nullptr);
    const QRect before = Figure(*character);
    const QPoint centred = bot.window->pos();
    bot.recorder.Take();
    bot.window->move(kDesign);
    ClickForm(*bot.window, kBareArea);
    EXPECT_TRUE(bot.recorder.Take().empty());  // the engine sees no move
    EXPECT_EQ(Figure(*character), before.translated(kDesign - centred));
    // And from there on the engine's reading is today's.
    bot.window->move(kDesign + QPoint(6, -10));
    bot.window->AgentDragCompleted();
    const Lines requests = bot.recorder.Take();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1], "MoveToXY 806 490");
    EXPECT_EQ(Figure(*character), before.translated(kDesign - centred + QPoint(6, -10)));
}

TEST(Placement, ASwitchedCharacterComesInBesideTheWindowWhereverItWasMoved) {
    WindowBot bot;
    bot.window->ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bot.window.get()));
    const QPoint moved = bot.window->pos() + QPoint(-40, -30);
    bot.window->move(moved);
    QTest::mouseDClick(bot.window->windowHandle(), Qt::LeftButton, {}, kBareArea);
    bot.recorder.Take();
    QTest::keyClick(bot.w().CBChar, Qt::Key_Down);
    const Lines switching = bot.recorder.Take();
    ASSERT_FALSE(switching.empty());
    EXPECT_NE(std::find(switching.begin(), switching.end(), "MoveToXY 850 500 false"), switching.end());
    FakeCharacter* robby = bot.agent.Loaded("robby");
    ASSERT_NE(robby, nullptr);
    EXPECT_EQ(robby->left - moved.x(), 850 - kDesign.x());
    EXPECT_FALSE(Figure(*robby).intersects(Band(bot, bot.window->mapToGlobal(QPoint(0, 0)))));
    // Placed beside the window as it stands: the next click does not move it.
    const QRect placed = Figure(*robby);
    ClickForm(*bot.window, kBareArea);
    EXPECT_EQ(Figure(*robby), placed);
}

TEST(Placement, AfterChoosingACharacterTheKeyboardIsBackOnTheInputLine) {
    WindowBot bot;
    bot.window->ShowCentred();
    bot.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bot.window.get()));
    QTest::mouseDClick(bot.window->windowHandle(), Qt::LeftButton, {}, kBareArea);
    bot.w().CBChar->setFocus();
    ASSERT_TRUE(bot.w().CBChar->hasFocus());
    QTest::keyClick(bot.w().CBChar, Qt::Key_Down);
    EXPECT_EQ(bot.agent.loaded.count("robby"), 1u);
    EXPECT_TRUE(bot.w().Pisz->hasFocus());
    // Typing goes on at once.
    bot.w().Pisz->clear();
    QTest::keyClicks(QApplication::focusWidget(), "12");
    EXPECT_EQ(bot.w().Pisz->text(), QStringLiteral("12"));
}

// A close the window manager sends while the magic's message is open (Qt
// itself would drop it) runs once the message is dismissed and the turn is over.
TEST(Placement, ACloseAskedForWhileTheMessageIsOpenRunsWhenItIsDismissed) {
    WindowBot bot({}, false);
    bot.folder.Write("dict.ai", WorkFolder::Lines({"//Dodatkowo wyuczone", "czary=zaraz cos wyczaruje <puff>;",
                                                   "//Przeklenstwa", "//Pytania komputera", "//Na koniec og\xF3lne"}));
    ASSERT_TRUE(bot.window->Start());
    bot.window->ShowCentred();
    bool closedDuringMessage = true;
    bot.dialogs.duringMessage = [&] {
        bot.window->RequestClose();
        QCoreApplication::processEvents();
        closedDuringMessage = bot.window->IsClosed();
    };
    bot.recorder.Take();
    bot.w().Pisz->clear();
    bot.Send("czary");
    EXPECT_FALSE(closedDuringMessage);
    EXPECT_EQ(bot.dialogs.messages.size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bot.window->IsClosed());
    // The whole turn first (the magic ends with its greeting), then the close.
    const Lines requests = bot.recorder.Take();
    const auto greet = std::find(requests.begin(), requests.end(), "Play Greet");
    ASSERT_NE(greet, requests.end());
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(Lines(requests.end() - 2, requests.end()), (Lines{"Hide", "Wait 3000"}));
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "Hide"), 1);
}

}  // namespace
}  // namespace velmor::guitest
