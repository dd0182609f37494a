// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The mouse on a figure: clicks with either button, drags, and the menu
// behind a held button; every event reaches the app through the event loop.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "agent/balloon.h"
#include "agent/screen_fit.h"
#include "agent_harness.h"

namespace velmor {
namespace {

using testing::AgentHarness;

// Gives each test a character that is already shown and at rest at (400, 300), with helpers that
// play the mouse in screen coordinates. Mouse events go straight into the figure's window, while
// what the app hears waits in the event loop. Tests therefore act first, then call DeliverEvents,
// and only then look at the counts. Time passes only as far as a test runs the harness.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        character = harness.LoadShipped();
        // A fatal failure in SetUp makes the framework skip the test body, so no test uses a null
        // character.
        ASSERT_NE(character, nullptr);
        character->MoveToXY(400, 300, false);
        character->Show();
        harness.RunUntilDone(character);
        // Delivers whatever moving and showing have queued, so it isn't counted in the test that
        // follows.
        AgentHarness::DeliverEvents();
    }

    // A point on the figure's body, on the screen.
    QPoint OnFigure() const { return character->FigureWindow()->pos() + QPoint(100, 170); }

    // Calls the window's handler directly and returns when it is done. The local position is
    // worked out from where the window is now, so during a drag it changes as the window follows,
    // while the global one is exactly what the test asked for.
    void Mouse(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* window = character->FigureWindow();
        QMouseEvent event(type, QPointF(global - window->pos()), QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }
    void Press(QPoint global, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, global, button, button);
    }
    // A move is caused by no button, so the held one is passed only as state. A release is the
    // reverse: it names its button, which no longer counts as held.
    void MoveTo(QPoint global, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseMove, global, Qt::NoButton, button);
    }
    void Release(QPoint global, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonRelease, global, button, Qt::NoButton);
    }
    QPoint Position() const { return QPoint(character->GetLeft(), character->GetTop()); }

    AgentHarness harness;
    // Belongs to the harness and is never deleted here; it is null until SetUp has loaded it.
    DesktopCharacter* character = nullptr;
};

TEST_F(EventsTest, AClickWithEitherButtonIsPostedAsClicked) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Counts from the moment it is made, so the second button also expects 1, not 2.
        const testing::EventCount clicked(harness.events.clicks);
        const testing::EventCount dragged(harness.events.drags);
        const QPoint at = OnFigure();
        Press(at, button);
        MoveTo(at + QPoint(2, 1), button);  // a little shake is still a click
        Release(at + QPoint(2, 1), button);
        EXPECT_EQ(clicked.count(), 0) << button;  // not inside the mouse event
        AgentHarness::DeliverEvents();
        EXPECT_EQ(clicked.count(), 1) << button;
        EXPECT_EQ(dragged.count(), 0) << button;
        EXPECT_EQ(Position(), QPoint(400, 300));
    }
}

TEST_F(EventsTest, DraggingMovesTheWindowAndReportsTheDrag) {
    const testing::EventCount clicked(harness.events.clicks);
    const testing::EventCount dragged(harness.events.drags);
    const testing::EventCount moved(harness.events.moves);
    // Taken once, before the window moves. OnFigure follows the window, so asking again in
    // mid-drag would add the distance already covered.
    const QPoint at = OnFigure();
    Press(at);
    MoveTo(at + QPoint(20, 5));
    MoveTo(at + QPoint(40, 10));
    Release(at + QPoint(40, 10));
    AgentHarness::DeliverEvents();
    EXPECT_EQ(dragged.count(), 1);
    EXPECT_EQ(clicked.count(), 0);
    // Each of the two pointer steps moves the window and is reported, but the drag as a whole is
    // reported once, and its release is not a click.
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(Position(), QPoint(440, 310));
}

// The front end may be given, changed or taken away after the characters
// are loaded; an event goes to whoever listens when it is delivered.
TEST_F(EventsTest, EventsGoToTheListenerOfTheMomentOrToNobody) {
    testing::CountingEvents later;
    const testing::EventCount first(harness.events.clicks);
    harness.agent->SetEvents(&later);
    const QPoint at = OnFigure();
    Press(at);
    Release(at);
    AgentHarness::DeliverEvents();
    EXPECT_EQ(later.clicks, 1);
    EXPECT_EQ(first.count(), 0);

    // Besides testing the case with no listener, this lets go of later, a local that is destroyed
    // before the harness is.
    harness.agent->SetEvents(nullptr);
    Press(at);
    Release(at);
    AgentHarness::DeliverEvents();  // heard by nobody, and no harm done
    EXPECT_EQ(later.clicks, 1);
    EXPECT_EQ(first.count(), 0);
}

// However far the pointer goes, at least half of the figure stays on the
// screen, and its balloon with it.
TEST_F(EventsTest, ADragKeepsAtLeastHalfOfTheFigureOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = character->FigureWindow()->size();
    character->Speak("\\Vol=1\\Dokad mnie niesiesz?");
    harness.Run(0);
    harness.Run(100);
    // Without a visible balloon the check on its place below would prove nothing.
    ASSERT_TRUE(character->Balloon()->isVisible());
    const QPoint pulls[] = {{-5000, 0}, {5000, 0}, {0, -5000}, {0, 5000}, {-5000, -5000}, {5000, 5000}};
    for (const QPoint pull : pulls) {
        const QPoint at = OnFigure();
        Press(at);
        // A short step of 50 pixels along each pulled axis comes first, then the jump far past the
        // edge.
        MoveTo(at + pull / 100);
        MoveTo(at + pull);
        Release(at + pull);
        const QRect figure(Position(), size);
        const QRect seen = figure & screen;
        // Doubling the visible area instead of halving the whole keeps this in whole numbers. If
        // nothing were visible, the left side would be 0 and the check would fail.
        EXPECT_GE(2 * seen.width() * seen.height(), figure.width() * figure.height()) << pull.x() << "," << pull.y();
        EXPECT_TRUE(screen.contains(character->Balloon()->geometry())) << pull.x() << "," << pull.y();
        // Back in the middle for the next pull.
        character->MoveToXY(400, 300, false);
        harness.Run(0);
        harness.Run(1100);
    }
    // Within the screen a drag goes exactly where the pointer takes it.
    const QPoint at = OnFigure();
    Press(at);
    MoveTo(at + QPoint(30, 20));
    Release(at + QPoint(30, 20));
    EXPECT_EQ(Position(), QPoint(430, 320));
}

// 29 percent of 200 is 58, and of 212 it is 61 once rounded down. So x may run from -58 to 800 -
// 200 + 58 = 658, and y from -61 to 600 - 212 + 61 = 449. Even in a corner, 142 by 151 pixels stay
// visible: 21442 of 42400, just over half. A position within these ranges, such as (-1, -1), comes
// back unchanged.
TEST(ScreenFit, KeepHalfOnScreenLetsEachSideHangOutByAtMost29Percent) {
    const QRect area(0, 0, 800, 600);
    const QSize size(200, 212);
    struct Case {
        QPoint asked;
        QPoint expected;
    } cases[] = {
        {{100, 100}, {100, 100}},  {{-500, 100}, {-58, 100}}, {{900, 100}, {658, 100}},
        {{100, -500}, {100, -61}}, {{100, 900}, {100, 449}},  {{-1, -1}, {-1, -1}},
    };
    for (const Case& c : cases) EXPECT_EQ(agent::KeepHalfOnScreen(c.asked, size, area), c.expected);
}

TEST_F(EventsTest, ADragDuringAGlideStopsTheGlide) {
    character->MoveToXY(900, 600, true);
    harness.Run(0);
    harness.Run(300);
    // The glide must still be under way here, or the drag would have nothing to stop.
    ASSERT_TRUE(character->Busy());
    const QPoint gliding = Position();
    const QPoint at = OnFigure();
    Press(at);
    MoveTo(at + QPoint(-30, 0));
    harness.Run(0);
    EXPECT_FALSE(character->Busy());
    Release(at + QPoint(-30, 0));
    // Long enough for a glide that was still alive to carry the figure on. It has to stay 30
    // pixels left of where the drag caught it.
    harness.Run(2000);
    EXPECT_EQ(Position(), gliding + QPoint(-30, 0));
}

TEST_F(EventsTest, HoldingAButtonOpensTheMenuInsteadOfClicking) {
    const testing::EventCount clicked(harness.events.clicks);
    Press(OnFigure(), Qt::RightButton);
    // The button stays down while the time passes; the menu opens from the hold itself, before the
    // release.
    harness.Run(agent::kMenuHoldMs);
    ASSERT_NE(character->Menu(), nullptr);
    EXPECT_TRUE(character->Menu()->isVisible());
    Release(OnFigure(), Qt::RightButton);
    AgentHarness::DeliverEvents();
    EXPECT_EQ(clicked.count(), 0);

    QAction* voice = character->Menu()->actions().front();
    EXPECT_FALSE(voice->isChecked());
    // Triggering an action from code doesn't close the menu, so the test hides it itself.
    voice->trigger();
    EXPECT_TRUE(harness.agent->VoiceOn());
    character->Menu()->hide();
}

TEST_F(EventsTest, TheMenusNoSwearingItemIsKeptByTheAgentAndAnnounced) {
    QSignalSpy changed(harness.agent.get(), &DesktopAgent::noSwearingChanged);
    Press(OnFigure(), Qt::RightButton);
    harness.Run(agent::kMenuHoldMs);
    ASSERT_NE(character->Menu(), nullptr);
    Release(OnFigure(), Qt::RightButton);
    const QList<QAction*> items = character->Menu()->actions();
    // In order: voice, no swearing, Co wiem, the separator, Pomoc, O programie. Tests that pick
    // items by index depend on this order.
    ASSERT_EQ(items.size(), 6);  // and a separator before "Pomoc"
    EXPECT_EQ(items[1]->text(), QString::fromUtf8("Bez przekleństw"));
    EXPECT_FALSE(items[1]->isChecked());  // off until chosen
    items[1]->trigger();
    EXPECT_TRUE(harness.agent->NoSwearing());
    EXPECT_FALSE(harness.agent->VoiceOn());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.front().front().toBool());
    character->Menu()->hide();

    // Set from outside (the saved settings), the menu shows it when it opens.
    harness.agent->SetNoSwearing(false);
    Press(OnFigure(), Qt::RightButton);
    harness.Run(agent::kMenuHoldMs);
    Release(OnFigure(), Qt::RightButton);
    EXPECT_FALSE(character->Menu()->actions()[1]->isChecked());
    EXPECT_EQ(changed.count(), 2);
    character->Menu()->hide();
}

// Without espeak-ng installed the voice cannot be turned on, and the menu
// says what is missing.
TEST_F(EventsTest, WithoutTheVoicesLibraryTheVoiceItemSaysWhatIsMissing) {
    // Missing first and available second, on the same character, so the item has to recover when
    // the menu is opened again and not keep its first state.
    for (const bool available : {false, true}) {
        harness.voice().available = available;
        Press(OnFigure(), Qt::RightButton);
        harness.Run(agent::kMenuHoldMs);
        ASSERT_NE(character->Menu(), nullptr);
        Release(OnFigure(), Qt::RightButton);
        QAction* voice = character->Menu()->actions().front();
        EXPECT_EQ(voice->isEnabled(), available);
        EXPECT_EQ(voice->text().contains(QStringLiteral("libespeak-ng1")), !available) << voice->text().toStdString();
        character->Menu()->hide();
    }
}

// Help and About, like "Co wiem", are asked for once the menu has closed.
TEST_F(EventsTest, TheMenusHelpAndAboutItemsAskForTheirWindows) {
    QSignalSpy help(harness.agent.get(), &DesktopAgent::helpRequested);
    QSignalSpy about(harness.agent.get(), &DesktopAgent::aboutRequested);
    Press(OnFigure(), Qt::RightButton);
    harness.Run(agent::kMenuHoldMs);
    ASSERT_NE(character->Menu(), nullptr);
    Release(OnFigure(), Qt::RightButton);
    QStringList texts;
    for (QAction* action : character->Menu()->actions())
        if (!action->isSeparator()) texts << action->text();
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Mów na głos"), QString::fromUtf8("Bez przekleństw"),
                                  QStringLiteral("Co wiem"), QStringLiteral("Pomoc"), QStringLiteral("O programie")}));
    const QList<QAction*> items = character->Menu()->actions();
    // Counted from the end, because Pomoc and O programie are the last two items.
    items[items.size() - 2]->trigger();
    items.back()->trigger();
    character->Menu()->hide();
    AgentHarness::DeliverEvents();
    EXPECT_EQ(help.count(), 1);
    EXPECT_EQ(about.count(), 1);
}

// From the window's menu key: beside the character in sight with its first
// item active, or, with none in sight, a menu of the agent's own.
TEST_F(EventsTest, TheMenuOpensFromTheKeyboardBesideTheCharacterOrAlone) {
    character->Hide();
    // The character must have finished hiding, since whether one is in sight decides which menu
    // opens. The same point is passed in both halves of the test.
    harness.RunUntilDone(character);
    harness.agent->OpenMenu(QPoint(100, 100));
    ASSERT_NE(harness.agent->OwnMenu(), nullptr) << "no character is in sight yet";
    EXPECT_TRUE(harness.agent->OwnMenu()->isVisible());
    // With an item already active, the arrow keys and Enter work at once.
    EXPECT_EQ(harness.agent->OwnMenu()->activeAction(), harness.agent->OwnMenu()->actions().front());
    harness.agent->OwnMenu()->hide();

    character->Show();
    harness.RunUntilDone(character);
    harness.agent->OpenMenu(QPoint(100, 100));
    ASSERT_NE(character->Menu(), nullptr);
    EXPECT_TRUE(character->Menu()->isVisible());
    EXPECT_EQ(character->Menu()->activeAction(), character->Menu()->actions().front());
    character->Menu()->hide();
}

TEST_F(EventsTest, TheMenusCoWiemItemAsksForTheKnowledgeWindowOnceTheMenuIsGone) {
    QSignalSpy requested(harness.agent.get(), &DesktopAgent::knowledgeRequested);
    Press(OnFigure(), Qt::RightButton);
    harness.Run(agent::kMenuHoldMs);
    ASSERT_NE(character->Menu(), nullptr);
    Release(OnFigure(), Qt::RightButton);
    QAction* item = character->Menu()->actions()[2];
    EXPECT_EQ(item->text(), QString::fromUtf8("Co wiem"));
    EXPECT_FALSE(item->isCheckable());
    item->trigger();
    character->Menu()->hide();
    // Hiding the menu isn't enough to send the request; it comes with the next turn of the event
    // loop.
    EXPECT_EQ(requested.count(), 0);
    AgentHarness::DeliverEvents();
    EXPECT_EQ(requested.count(), 1);
    // Choosing this item must not touch the two settings that share the menu.
    EXPECT_FALSE(harness.agent->VoiceOn());
    EXPECT_FALSE(harness.agent->NoSwearing());
}

TEST_F(EventsTest, APressShorterThanTheHoldIsAClick) {
    const testing::EventCount clicked(harness.events.clicks);
    Press(OnFigure());
    harness.Run(agent::kMenuHoldMs - 50);
    Release(OnFigure());
    // The release comes 50 ms before the hold would be complete, and this runs to 50 ms after it.
    // A hold timer that the release had left running would open the menu here, and Menu would no
    // longer be null.
    harness.Run(100);
    AgentHarness::DeliverEvents();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(character->Menu(), nullptr);
}

}  // namespace
}  // namespace velmor
