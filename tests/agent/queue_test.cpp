// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The request queue: requests return at once and are carried out in order
// on the agent's clock, which these tests step by hand.
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

#include "agent/balloon.h"
#include "agent_harness.h"

namespace velmor {
namespace {

using testing::AgentHarness;
using testing::Cp1250;

// Drives one shipped character through its request queue and checks the history, the balloon, the
// position and the windows at exact moments of a clock stepped by hand. A request only joins the
// queue; Run(0) lets the clock start it, and later steps carry it through to its end. Most tests
// first show the character and let it settle, then queue requests and run to a chosen millisecond
// or until nothing is left. Pixel comparisons check the frames that are redrawn in part.
int Duration(DesktopCharacter* character, const char* name) {
    const agent::Animation* animation = character->figure().FindAnimation(name);
    // An animation the figure lacks gives -1, so a loop that runs while the elapsed time is below
    // it makes no steps.
    return animation ? animation->duration : -1;
}

// The largest difference in any channel of any pixel. Drawing under a clip
// may antialias a level or two differently; nothing more may differ.
int LargestDifference(const QImage& a, const QImage& b) {
    // Images of different sizes count as wholly different, which also keeps the loop from reading
    // outside the smaller one.
    if (a.size() != b.size()) return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        character = harness.LoadShipped();
        // A fatal failure here keeps the test body from running, so the tests may use the pointer
        // unchecked.
        ASSERT_NE(character, nullptr);
    }
    // Leaves "play Showing" as the first entry of the history, which is why tests that call this
    // compare History().mid(1).
    void ShowAndSettle() {
        character->Show();
        harness.RunUntilDone(character);
        ASSERT_TRUE(character->IsShown());
    }
    QStringList History() const { return character->History(); }

    AgentHarness harness;
    DesktopCharacter* character = nullptr;
};

TEST_F(QueueTest, RequestsReturnAtOnceAndStartFromTheClock) {
    character->Play("Wave");
    // The request is waiting, not running: Play has only added it, and no time has been stepped
    // yet.
    EXPECT_FALSE(character->Busy());
    EXPECT_EQ(character->QueuedRequests(), 1);
    EXPECT_FALSE(character->FigureWindow()->isVisible());
    harness.Run(0);
    EXPECT_TRUE(character->Busy());
    EXPECT_TRUE(character->FigureWindow()->isVisible());
    // Wave has to wait, since a hidden character plays Showing before the animation it was asked
    // for.
    EXPECT_EQ(character->CurrentAnimation(), "Showing");
}

TEST_F(QueueTest, CarriesOutRequestsInOrderShowingAHiddenCharacterFirst) {
    character->Play("Wave");
    character->Play("Greet");
    character->Speak(Cp1250("Cześć"));
    character->MoveToXY(300, 200, true);
    character->SetSoundEffectsOn(false);
    character->Think(Cp1250("Hmm, co by tu..."));
    character->Hide();
    EXPECT_TRUE(History().isEmpty());
    harness.RunUntilDone(character);
    // Seven requests make ten entries: Showing goes in before Wave, and Think adds its own
    // animation before the thought and RestPose after it. Hide plays Hiding, and the sound change
    // takes its turn like the rest.
    EXPECT_EQ(History(),
              (QStringList{"play Showing", "play Wave", "play Greet", QString::fromUtf8("speak Cześć"), "move 300 200",
                           "sound off", "play Think", "think Hmm, co by tu...", "play RestPose", "play Hiding"}));
    EXPECT_FALSE(character->IsShown());
    EXPECT_FALSE(character->FigureWindow()->isVisible());
    EXPECT_FALSE(character->SoundEffectsOn());
}

TEST_F(QueueTest, EachRequestThatNeedsTheFigureShowsItFirst) {
    struct Case {
        const char* what;
        std::function<void(DesktopCharacter*)> request;
    };
    const Case cases[] = {
        {"play", [](DesktopCharacter* c) { c->Play("Wave"); }},
        {"speak", [](DesktopCharacter* c) { c->Speak("Hej"); }},
        {"think", [](DesktopCharacter* c) { c->Think("Hmm"); }},
        {"move", [](DesktopCharacter* c) { c->MoveToXY(10, 20, true); }},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh, hidden character, because one already shown would not play
        // Showing again.
        AgentHarness h;
        DesktopCharacter* figure = h.LoadShipped();
        c.request(figure);
        h.Run(0);
        ASSERT_FALSE(figure->History().isEmpty()) << c.what;
        EXPECT_EQ(figure->History().front(), "play Showing") << c.what;
        EXPECT_TRUE(figure->IsShown()) << c.what;
    }
}

TEST_F(QueueTest, ShowAndHideDependOnTheStateWhenCarriedOut) {
    character->Show();
    character->Show();
    character->Hide();
    character->Hide();
    character->Show();
    harness.RunUntilDone(character);
    // Five requests give three animations: the second Show finds the character shown and the
    // second Hide finds it hidden, so neither plays. Judged when queued, while the character was
    // still hidden, both Hides would have done nothing.
    EXPECT_EQ(History(), (QStringList{"play Showing", "play Hiding", "play Showing"}));
}

TEST_F(QueueTest, AnAnimationTheFigureLacksPlaysNothing) {
    ShowAndSettle();
    character->Play("Dance");
    character->Play("Wave");
    // One step of no length reaches Wave, so the missing animation takes no time, and it leaves no
    // entry in the history.
    harness.Run(0);
    EXPECT_EQ(character->CurrentAnimation(), "Wave");
    EXPECT_EQ(History().back(), "play Wave");
}

TEST_F(QueueTest, AnimationsLastTheirTimeAndLeaveTheFigureAtRest) {
    ShowAndSettle();
    character->Play("Explain");
    harness.Run(0);
    // Stops one millisecond short of the end, so the next step of 1 shows that the animation ends
    // exactly on its duration.
    harness.Run(Duration(character, "Explain") - 1);
    EXPECT_EQ(character->CurrentAnimation(), "Explain");
    harness.Run(1);
    EXPECT_FALSE(character->Busy());
    EXPECT_EQ(character->CurrentAnimation(), "");
}

TEST_F(QueueTest, StopCutsShortTheRequestBeingCarriedOut) {
    ShowAndSettle();
    character->Play("DoMagic1");
    harness.Run(1000);
    ASSERT_EQ(character->CurrentAnimation(), "DoMagic1");
    // Nothing is queued behind DoMagic1, so Stop acts on the running request itself and RestPose
    // follows it.
    character->Stop();
    harness.Run(0);
    EXPECT_EQ(character->CurrentAnimation(), "RestPose");
    // Only RestPose and 10 ms of slack may pass; waiting out the rest of DoMagic1 would take
    // longer and fail.
    EXPECT_LE(harness.RunUntilDone(character), Duration(character, "RestPose") + 10);
    EXPECT_EQ(History().mid(1), (QStringList{"play DoMagic1", "play RestPose"}));
}

TEST_F(QueueTest, StopDropsTheLastQueuedRequest) {
    ShowAndSettle();
    character->Play("Wave");
    character->Play("Greet");
    character->Play("Sad");
    harness.Run(0);
    // Wave is running with Greet and Sad waiting. Stop removes only Sad, the newest, and RestPose
    // comes at the end in its place; Wave and Greet still play.
    character->Stop();
    harness.RunUntilDone(character);
    EXPECT_EQ(History().mid(1), (QStringList{"play Wave", "play Greet", "play RestPose"}));
}

TEST_F(QueueTest, StopClosesTheBalloonOfASpeechItCuts) {
    ShowAndSettle();
    character->Speak("Raz dwa trzy cztery");
    harness.Run(300);
    ASSERT_FALSE(character->BalloonText().isEmpty());
    character->Stop();
    // No time is stepped after Stop, so the balloon must be closed within the call itself.
    EXPECT_TRUE(character->BalloonText().isEmpty());
    EXPECT_FALSE(character->Balloon()->isVisible());
}

// Lines sent a second apart, each turn's reply a long one followed by a long
// gesture (as the number game's): the balloon shows each reply within a
// second of its being asked for, never one from before.
TEST_F(QueueTest, ANewTurnCutsShortWhatWasLeftToSaySoTheBalloonKeepsUp) {
    ShowAndSettle();
    for (int turn = 1; turn <= 5; ++turn) {
        // Without this, each reply would wait behind the speech and the long Explain of the turn
        // before, and the balloon would fall further behind with each turn.
        harness.agent->CutShortActing();
        const std::string reply = "Odpowiedz numer " + std::to_string(turn) + " jest dosc dluga, by trwac kilka sekund";
        character->Speak(reply);
        character->Play("Explain");
        harness.Run(0);
        std::int64_t waited = 0;
        // The match includes the turn number, so an older reply still on show keeps the wait
        // going. Words appear one by one, so the new reply must have reached its third word. If it
        // never does, waited ends at 1010 and the check below fails.
        while (
            !character->BalloonText().startsWith(QString::fromStdString("Odpowiedz numer " + std::to_string(turn))) &&
            waited <= 1000) {
            harness.Run(10);
            waited += 10;
        }
        EXPECT_LE(waited, 1000) << "turn " << turn << " shows " << character->BalloonText().toStdString();
        // Fills up the rest of the second, so turns start 1000 ms apart: a wait of 250 leaves 750
        // to run.
        harness.Run(1000 - waited);
    }
}

TEST_F(QueueTest, StopOnAHiddenCharacterLeavesItHidden) {
    character->Stop();
    harness.RunUntilDone(character);
    // Not even RestPose is played, since playing an animation would first show the character.
    EXPECT_TRUE(History().isEmpty());
    EXPECT_FALSE(character->IsShown());
}

TEST_F(QueueTest, SpeechAppearsWordByWordAndStaysAWhile) {
    ShowAndSettle();
    character->Speak(Cp1250("\\Vol=1\\Raz dwa trzy cztery"));
    harness.Run(0);
    // The first word comes with the start of the speech, and the volume tag is not part of the
    // shown text.
    EXPECT_EQ(character->BalloonText(), "Raz");
    EXPECT_TRUE(character->Balloon()->isVisible());
    harness.Run(agent::kWordMs);
    EXPECT_EQ(character->BalloonText(), "Raz dwa");
    // Each kWordMs adds one word, so the fourth is out after three of them. The hold is counted
    // from that moment, and the balloon closes exactly kHoldMs later.
    harness.Run(2 * agent::kWordMs);
    EXPECT_EQ(character->BalloonText(), "Raz dwa trzy cztery");
    EXPECT_FALSE(character->BalloonIsThought());
    harness.Run(agent::kHoldMs - 1);
    EXPECT_TRUE(character->Busy());
    harness.Run(1);
    EXPECT_FALSE(character->Busy());
    EXPECT_FALSE(character->Balloon()->isVisible());
}

TEST_F(QueueTest, ThinkShowsTheWholeThoughtInACloudBetweenItsAnimations) {
    ShowAndSettle();
    character->Think(Cp1250("Zażółć gęślą jaźń"));
    harness.Run(0);
    EXPECT_EQ(character->CurrentAnimation(), "Think");
    // The thought waits for the Think animation to finish; only then does the cloud open, with all
    // its words at once.
    EXPECT_TRUE(character->BalloonText().isEmpty());
    harness.Run(Duration(character, "Think"));
    EXPECT_TRUE(character->BalloonIsThought());
    EXPECT_EQ(character->BalloonText(), QString::fromUtf8("Zażółć gęślą jaźń"));
    // For these three words, that is time enough for the cloud to close and RestPose to begin.
    harness.Run(3 * agent::kWordMs + agent::kHoldMs);
    EXPECT_EQ(character->CurrentAnimation(), "RestPose");
    EXPECT_FALSE(character->Balloon()->isVisible());
}

TEST_F(QueueTest, EmptyLinesDoNothing) {
    // A tag followed by blanks, an empty text and a bar with nothing on either side all leave
    // nothing to say. They are dropped before queueing, so they do not show the hidden character
    // either.
    character->Speak(Cp1250("\\Vol=1\\  "));
    character->Think("");
    character->Speak("|");
    EXPECT_EQ(character->QueuedRequests(), 0);
    harness.RunUntilDone(character);
    EXPECT_FALSE(character->IsShown());
}

TEST_F(QueueTest, EachSpeakPicksItsOwnAlternative) {
    // The draws are used in order, one for each Speak, and each is an index from zero: 1 of two
    // picks Dwa, 0 of three picks Trzy. The ranges checked below are the numbers of alternatives.
    harness.random.draws = {1, 0};
    character->Speak("Raz|Dwa");
    character->Speak("Trzy|Cztery|Pięć");
    harness.RunUntilDone(character);
    EXPECT_EQ(History().mid(1), (QStringList{"speak Dwa", "speak Trzy"}));
    EXPECT_EQ(harness.random.ranges, (std::vector<int>{2, 3}));
}

TEST_F(QueueTest, MoveGlidesTheTopLeftCornerInOneSecond) {
    // Placed before it is shown, so that the glide starts from a known corner.
    character->MoveToXY(100, 100, false);
    ShowAndSettle();
    ASSERT_EQ(QPoint(character->GetLeft(), character->GetTop()), QPoint(100, 100));
    character->MoveToXY(800, 500, true);
    harness.Run(0);
    harness.Run(agent::kGlideMs / 2);
    // Half the time covers half the way on both axes: 100 + 700 / 2 = 450 and 100 + 400 / 2 = 300.
    EXPECT_EQ(QPoint(character->GetLeft(), character->GetTop()), QPoint(450, 300));
    harness.Run(agent::kGlideMs / 2);
    EXPECT_EQ(QPoint(character->GetLeft(), character->GetTop()), QPoint(800, 500));
    EXPECT_FALSE(character->Busy());
}

TEST_F(QueueTest, MoveWithoutShowingPlacesAHiddenCharacter) {
    character->MoveToXY(640, 480, false);
    harness.RunUntilDone(character);
    EXPECT_EQ(QPoint(character->GetLeft(), character->GetTop()), QPoint(640, 480));
    EXPECT_FALSE(character->IsShown());
    EXPECT_EQ(History(), QStringList{"move 640 480"});
}

TEST_F(QueueTest, HideWhileMovingStopsTheMove) {
    character->MoveToXY(100, 100, false);
    ShowAndSettle();
    character->MoveToXY(800, 500, true);
    harness.Run(0);
    harness.Run(400);
    const QPoint stopped(character->GetLeft(), character->GetTop());
    // Makes sure the glide is under way; otherwise the last position check could pass without any
    // move having been cut.
    ASSERT_NE(stopped, QPoint(100, 100));
    // Hide arrives during the glide and ends it where it is, instead of waiting for the corner at
    // 800, 500 to be reached.
    character->Hide();
    harness.RunUntilDone(character);
    EXPECT_EQ(QPoint(character->GetLeft(), character->GetTop()), stopped);
    EXPECT_FALSE(character->IsShown());
    EXPECT_EQ(History().back(), "play Hiding");
}

TEST_F(QueueTest, MovesAreReportedThroughTheEventLoop) {
    const testing::EventCount moved(harness.events.moves);
    character->MoveToXY(500, 400, false);
    harness.Run(0);
    // The move has been carried out, but its report waits in the event loop until events are
    // delivered.
    EXPECT_EQ(moved.count(), 0);
    AgentHarness::DeliverEvents();
    EXPECT_EQ(moved.count(), 1);
    character->MoveToXY(600, 400, true);
    harness.RunUntilDone(character);
    AgentHarness::DeliverEvents();
    EXPECT_GT(moved.count(), 10);  // every step of the glide
}

TEST_F(QueueTest, UnloadingDuringARequestStopsEverything) {
    character->Speak("Raz dwa trzy cztery");
    character->Play("Wave");
    harness.Run(1200);
    // A QPointer turns null when its object is destroyed, so these can be asked about after the
    // unload, when a plain pointer would dangle.
    QPointer<QWidget> window = character->FigureWindow();
    QPointer<QWidget> balloon = character->Balloon();
    ASSERT_TRUE(window && window->isVisible());
    harness.agent->UnloadAll();
    EXPECT_EQ(harness.agent->Find("Velmor"), nullptr);
    // Checked before any events are delivered, so the windows must be destroyed by UnloadAll
    // itself, not at some later turn of the loop.
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(balloon.isNull());
    // Time goes on well past the cut requests, so that anything still scheduled for the gone
    // character would run here.
    harness.Run(10000);
    AgentHarness::DeliverEvents();
}

TEST_F(QueueTest, AtRestNothingRunsButTheNextIdleGesture) {
    ShowAndSettle();
    harness.Run(1000);
    const std::int64_t now = harness.time().NowMs();
    const std::int64_t next = harness.time().NextDue();
    // No frame timer: the only wake-up left is the next idle gesture, seconds away.
    EXPECT_GE(next - now, character->figure().idleMinMs - 1000);
    // Steps exactly to the time that was due, when an idle gesture must begin.
    harness.Run(next - now);
    EXPECT_FALSE(character->CurrentAnimation().isEmpty());
}

TEST_F(QueueTest, FramesDrawnPieceByPieceMatchWholeFrames) {
    ShowAndSettle();
    for (const char* name : {"LookAround", "Blink", "Wave"}) {
        character->Play(name);
        harness.Run(0);
        const std::int64_t start = harness.time().NowMs();
        // RenderAnimationFrame draws the animation alone, so frames can be compared only once the
        // blend has ended.
        harness.Run(agent::kBlendMs);  // past the blend from the pose before
        while (harness.time().NowMs() - start < Duration(character, name)) {
            const int t = int(harness.time().NowMs() - start);
            EXPECT_LE(LargestDifference(character->RenderFrame(), character->RenderAnimationFrame(name, t)), 4)
                << name << " at " << t;
            harness.Run(3 * agent::kFrameMs);
        }
        harness.RunUntilDone(character);
    }
}

TEST_F(QueueTest, ABlinkRedrawsOnlyTheEyes) {
    ShowAndSettle();
    // Lets any blend from the Showing animation end first, so that the redrawn area comes from the
    // blink.
    harness.Run(agent::kBlendMs);
    character->Play("Blink");
    harness.Run(0);
    harness.Run(100);
    const QRect area = character->LastRedrawnArea();
    const QSize window = character->figure().size;
    EXPECT_FALSE(area.isEmpty());
    // The redrawn area must be under a tenth of the window; the product by ten avoids a division
    // that rounds.
    EXPECT_LT(area.width() * area.height() * 10, window.width() * window.height());
}

TEST_F(QueueTest, VoiceSpeaksOnlyWhenTurnedOn) {
    ShowAndSettle();
    character->Speak(Cp1250("Cześć"));
    harness.RunUntilDone(character);
    EXPECT_TRUE(harness.voice().said.empty());
    QSignalSpy changed(harness.agent.get(), &DesktopAgent::voiceOnChanged);
    harness.agent->SetVoiceOn(true);
    EXPECT_EQ(changed.count(), 1);
    character->Speak(Cp1250("\\Vol=1\\Jak się masz?"));
    harness.Run(0);
    ASSERT_EQ(harness.voice().said.size(), 1u);
    // The voice gets the text without its tag; the tag arrives separately as a volume, here 55 for
    // a tag of 1.
    EXPECT_EQ(harness.voice().said[0].text, QString::fromUtf8("Jak się masz?"));
    EXPECT_EQ(harness.voice().said[0].volume, agent::VoiceVolumeFor(1));
}

TEST_F(QueueTest, SpeechWaitsForTheVoiceToFinish) {
    ShowAndSettle();
    harness.agent->SetVoiceOn(true);
    harness.voice().busy = true;
    character->Speak("Raz dwa");
    harness.Run(0);
    // Two words would be done after kWordMs + kHoldMs, so 500 ms later only the busy voice can be
    // holding the request open.
    harness.Run(agent::kWordMs + agent::kHoldMs + 500);
    EXPECT_TRUE(character->Busy());
    harness.voice().busy = false;
    harness.Run(200);
    EXPECT_FALSE(character->Busy());
}

TEST(VoiceVolumeTest, AQuietTagStaysAudible) {
    // From 0 to 100 the volumes fit 55 plus 45 hundredths of the tag, rounded down: 50 gives 77.5,
    // so 77. Larger tags stay at 100, and -1 gives full volume too.
    const int cases[][2] = {{-1, 100}, {0, 55}, {1, 55}, {50, 77}, {100, 100}, {65535, 100}};
    for (const auto& [tag, volume] : cases) EXPECT_EQ(agent::VoiceVolumeFor(tag), volume) << tag;
}

}  // namespace
}  // namespace velmor
