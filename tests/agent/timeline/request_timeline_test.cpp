// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/request_timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/random.h"

namespace velmor::agent {
namespace {

using Log = std::vector<std::string>;

// Records what the timeline asks of the window, with the time it was asked.
class FakeScreen final : public TimelineScreen {
public:
    // The time logged is that of the Advance call, which can be later than the moment the step
    // counts from. Expected logs have to be read that way.
    void StepBegins(const TimelineStep& step, const TimelineRequest&, int, std::int64_t now) override {
        // Indexed by the value of StepKind, so the names must stay in the order of that enum.
        static const char* const kNames[] = {"Showing", "Hiding", "Animate", "Words", "Thought", "Glide", "Sound"};
        std::string entry = std::string(kNames[static_cast<int>(step.kind)]);
        if (step.kind == StepKind::Animate) entry += " " + step.animation;
        log.push_back(entry + " @" + std::to_string(now));
    }
    void HideFigure() override { log.push_back("hide figure"); }
    void CloseBalloon() override { log.push_back("close balloon"); }
    // Pages count from 0 and a full page still belongs to itself: with 4 characters a page, 4
    // gives page 0 and 5 gives page 1. The test for zero also keeps the division from failing.
    int BalloonPageFor(int chars) override { return charsPerPage > 0 ? (chars - 1) / charsPerPage : 0; }
    int CloudWords() override { return cloudWords; }
    // The result tells the timeline whether a voice speaks along. A refusal leaves no entry in the
    // log.
    bool StartVoice(const TimelineRequest&) override {
        if (voiceOn) log.push_back("voice");
        return voiceOn;
    }
    // Stays as the test set it, so a busy voice here does not finish by itself and the timeline
    // has to give up waiting.
    bool VoiceBusy() override { return voiceBusy; }
    void CancelVoice() override { log.push_back("cancel voice"); }
    Point WindowPosition() override { return window; }
    // Keeps the position as well as logging it, because WindowPosition hands it back as the start
    // of a later glide.
    void PutWindow(Point topLeft) override {
        window = topLeft;
        log.push_back("window " + std::to_string(topLeft.x) + " " + std::to_string(topLeft.y));
    }

    // Empties the log, so an expectation covers just the calls made since the last Take.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }

    Log log;
    Point window;
    int charsPerPage = 0;  // 0: one page
    int cloudWords = 2;
    bool voiceOn = false;
    bool voiceBusy = false;
};

// The order matters: DisplayAt reports an animation by its index here, so Wave is 2, Think 3 and
// Speaking 5. The second number is the length in milliseconds, from which the tests work out their
// times. For idles it is a weight instead.
TimelineFigure TestFigure() {
    TimelineFigure figure;
    figure.animations = {{"Showing", 200},  {"Hiding", 100},   {"Wave", 500}, {"Think", 300},
                         {"RestPose", 100}, {"Speaking", 400}, {"Blink", 50}};
    figure.idles = {{"Blink", 1}, {"Wave", 3}};
    figure.idleMinMs = 1000;
    figure.idleMaxMs = 2000;
    return figure;
}

TimelineRequest Play(const char* animation) {
    TimelineRequest request(TimelineRequest::Kind::Play);
    request.animation = animation;
    return request;
}

// Builds a speech or a thought from word lengths alone; the timeline needs no text to time the
// words.
TimelineRequest Line(TimelineRequest::Kind kind, std::vector<int> wordLengths) {
    TimelineRequest request(kind);
    auto line = std::make_shared<TimelineLine>();
    line->wordLengths = std::move(wordLengths);
    request.line = std::move(line);
    return request;
}

TimelineRequest Move(int x, int y, bool showFirst) {
    TimelineRequest request(TimelineRequest::Kind::Move);
    request.target = Point{x, y};
    request.flag = showFirst;
    return request;
}

// The timeline is built from the screen and the random source, so both must be declared before it:
// members are initialised in this order and destroyed in reverse.
struct Rig {
    FakeScreen screen;
    ScriptedRandom idle{{}};
    RequestTimeline timeline{TestFigure(), screen, &idle};
};

TEST(RequestTimeline, RequestsRunInOrderEachStepStartingWhereTheLastEnded) {
    Rig rig;
    rig.timeline.Enqueue(Play("Wave"));
    rig.timeline.Enqueue(Play("NoSuchAnimation"));  // nothing to do: no steps, not even showing
    TimelineRequest soundOff(TimelineRequest::Kind::Sound);
    rig.timeline.Enqueue(soundOff);
    EXPECT_EQ(rig.timeline.Queued(), 3);
    // Waiting requests are due at once, so the time asked about comes back.
    EXPECT_EQ(rig.timeline.NextDue(0), 0);

    // Playing an animation needs a visible figure, so the timeline puts a showing of 200 ms in
    // front of the wave.
    rig.timeline.Advance(0);
    EXPECT_EQ(rig.screen.Take(), (Log{"Showing @0"}));
    EXPECT_TRUE(rig.timeline.Visible());
    EXPECT_EQ(rig.timeline.NextDue(0), 200);
    // Called late, the wave still began when the showing ended, at 200.
    rig.timeline.Advance(650);
    EXPECT_EQ(rig.screen.Take(), (Log{"Animate Wave @650"}));
    const TimelineShowing shown = rig.timeline.DisplayAt(650);
    EXPECT_EQ(shown.animation, 2);
    // Counted from the end of the showing: 650 - 200 = 450. The wave therefore ends at 200 + 500 =
    // 700, however late the call came.
    EXPECT_DOUBLE_EQ(shown.t, 450);
    EXPECT_TRUE(shown.moving);
    EXPECT_EQ(rig.timeline.NextDue(650), 700);

    // One call ends the wave, passes over the unknown animation and carries out the sound request,
    // which takes no time.
    rig.timeline.Advance(700);
    EXPECT_EQ(rig.screen.Take(), (Log{"Sound @700"}));
    EXPECT_FALSE(rig.timeline.SoundOn());
    EXPECT_FALSE(rig.timeline.Busy());
    EXPECT_EQ(rig.timeline.Queued(), 0);
}

TEST(RequestTimeline, StopTakesBackTheLastWaitingRequestOrEndsTheOneUnderWay) {
    Rig rig;
    rig.screen.voiceOn = true;
    rig.timeline.Enqueue(Line(TimelineRequest::Kind::Speak, {3, 3}));
    rig.timeline.Enqueue(Play("Wave"));
    EXPECT_FALSE(rig.timeline.Stop());  // the wave goes, the rest pose comes in its place
    // The speech and the rest pose that replaced the wave.
    EXPECT_EQ(rig.timeline.Queued(), 2);
    rig.timeline.Advance(0);
    rig.timeline.Advance(200);
    EXPECT_EQ(rig.screen.Take(), (Log{"Showing @0", "Words @200", "voice"}));
    EXPECT_EQ(rig.timeline.Queued(), 1);
    // The rest pose is now the last one waiting. It is taken back and another put in its place, so
    // the count stays at 1.
    EXPECT_FALSE(rig.timeline.Stop());
    EXPECT_EQ(rig.timeline.Queued(), 1);
    EXPECT_TRUE(rig.screen.Take().empty()) << "the speech goes on";

    Rig alone;
    alone.screen.voiceOn = true;
    alone.timeline.Enqueue(Line(TimelineRequest::Kind::Speak, {3, 3}));
    alone.timeline.Advance(0);
    alone.timeline.Advance(200);
    alone.screen.Take();
    EXPECT_TRUE(alone.timeline.VoiceStarted());
    EXPECT_TRUE(alone.timeline.Stop());  // nothing waits: the speech itself ends
    EXPECT_EQ(alone.screen.Take(), (Log{"close balloon", "cancel voice"}));
    EXPECT_FALSE(alone.timeline.Busy());
    // Busy is already false after the stop, yet the next Advance still brings the figure back to
    // its rest pose.
    alone.timeline.Advance(300);
    EXPECT_EQ(alone.screen.Take(), (Log{"Animate RestPose @300"}));
}

TEST(RequestTimeline, CuttingShortDropsWhatWasLeftToSayAndActOutAndKeepsTheRest) {
    Rig rig;
    rig.screen.voiceOn = true;
    rig.timeline.Enqueue(Line(TimelineRequest::Kind::Speak, {3, 3, 3}));
    rig.timeline.Enqueue(Line(TimelineRequest::Kind::Think, {4}));
    rig.timeline.Enqueue(Play("Wave"));
    TimelineRequest soundOff(TimelineRequest::Kind::Sound);
    rig.timeline.Enqueue(soundOff);
    rig.timeline.Enqueue(Line(TimelineRequest::Kind::Speak, {2}));
    rig.timeline.Enqueue(Move(40, 50, false));
    rig.timeline.Enqueue(TimelineRequest(TimelineRequest::Kind::Hide));
    rig.timeline.Advance(0);
    rig.timeline.Advance(200);
    EXPECT_EQ(rig.screen.Take(), (Log{"Showing @0", "Words @200", "voice"}));

    EXPECT_TRUE(rig.timeline.CutShortActing());  // the speech under way ends where it stands
    EXPECT_EQ(rig.screen.Take(), (Log{"close balloon", "cancel voice"}));
    // The thought, the wave and the second speech are gone from the queue, although the requests
    // kept stood between and behind them.
    EXPECT_EQ(rig.timeline.Queued(), 3) << "the sound, the move and the hiding stay";
    rig.timeline.Advance(300);
    rig.timeline.Advance(1300);
    rig.timeline.Advance(1400);
    // With requests still waiting, no rest pose comes between the cut speech and the sound. The
    // window is put at its target before the hiding begins, and the figure goes when the hiding's
    // 100 ms are over.
    EXPECT_EQ(rig.screen.Take(), (Log{"Sound @300", "Glide @300", "window 40 50", "Hiding @1300", "hide figure"}));

    // An animation under way ends too; showing goes on.
    rig.timeline.Enqueue(Play("Wave"));
    rig.timeline.Advance(1500);
    rig.timeline.Advance(1700);
    EXPECT_EQ(rig.screen.Take(), (Log{"Showing @1500", "Animate Wave @1700"}));
    EXPECT_TRUE(rig.timeline.CutShortActing());
    EXPECT_FALSE(rig.timeline.Busy());
    rig.timeline.Enqueue(TimelineRequest(TimelineRequest::Kind::Hide));
    rig.timeline.Enqueue(TimelineRequest(TimelineRequest::Kind::Show));
    rig.timeline.Advance(1800);
    rig.screen.Take();
    // A hiding is under way and a show waits. Neither is speech or acting, so nothing is cut and
    // the result is false.
    EXPECT_FALSE(rig.timeline.CutShortActing());
    EXPECT_EQ(rig.timeline.Queued(), 1);
    EXPECT_TRUE(rig.timeline.Busy());
}

// The three words come at 200, 200 + kWordMs and 200 + 2 * kWordMs, and the balloon then stays for
// kHoldMs. A voice that is still busy adds at most kVoiceGraceMs; one that has finished adds
// nothing.
TEST(RequestTimeline, WordsAppearInTurnAndTheBalloonWaitsForTheVoiceWithinItsGrace) {
    struct Case {
        bool voiceOn;
        bool voiceBusy;
        std::int64_t done;
    } cases[] = {
        {false, false, 200 + 2 * kWordMs + kHoldMs},
        {true, false, 200 + 2 * kWordMs + kHoldMs},
        {true, true, 200 + 2 * kWordMs + kHoldMs + kVoiceGraceMs},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.screen.voiceOn = c.voiceOn;
        rig.screen.voiceBusy = c.voiceBusy;
        rig.timeline.Enqueue(Line(TimelineRequest::Kind::Speak, {3, 3, 3}));
        rig.timeline.Advance(0);
        rig.timeline.Advance(200);
        EXPECT_EQ(rig.timeline.WordsShownAt(200), 1);
        EXPECT_EQ(rig.timeline.NextDue(200), 200 + kWordMs) << "the next word";
        EXPECT_EQ(rig.timeline.WordsShownAt(200 + 2 * kWordMs), 3);
        // The figure talks until a word's time after the last word.
        EXPECT_EQ(rig.timeline.DisplayAt(200 + 3 * kWordMs - 1).animation, 5);
        EXPECT_EQ(rig.timeline.DisplayAt(200 + 3 * kWordMs).animation, -1);
        // One millisecond early the speech must still run, which pins the end exactly.
        rig.timeline.Advance(c.done - 1);
        EXPECT_TRUE(rig.timeline.Busy()) << c.voiceOn << c.voiceBusy;
        rig.timeline.Advance(c.done);
        EXPECT_FALSE(rig.timeline.Busy()) << c.voiceOn << c.voiceBusy;
    }
}

TEST(RequestTimeline, APageTurnWaitsSoThePageCanBeRead) {
    // Pages of two words: a b | c d | e f.
    auto pageOf = [](int chars) { return (chars - 1) / 4; };
    const std::vector<std::int64_t> times = WordTimes({1, 1, 1, 1, 1, 1}, 100, 1000, pageOf);
    // A word that opens a new page waits the word time plus the page pause: 100 + 100 + 1000 =
    // 1200, and likewise 1300 + 1100 = 2400.
    EXPECT_EQ(times, (std::vector<std::int64_t>{0, 100, 1200, 1300, 2400, 2500}));
    EXPECT_EQ(WordsShownAt(times, 0), 1);
    EXPECT_EQ(WordsShownAt(times, 1199), 2);
    EXPECT_EQ(WordsShownAt(times, 1200), 3);
    EXPECT_EQ(WordsShownAt(times, 99999), 6);
}

TEST(RequestTimeline, AHiddenCharacterIsPutInPlaceAVisibleOneGlides) {
    Rig rig;
    rig.timeline.Enqueue(Move(100, 50, false));
    rig.timeline.Advance(0);
    // Nobody would see a hidden figure glide, so the window reaches its target within the same
    // call, and without the flag the figure stays hidden.
    EXPECT_EQ(rig.screen.Take(), (Log{"Glide @0", "window 100 50"}));
    EXPECT_FALSE(rig.timeline.Visible());
    EXPECT_FALSE(rig.timeline.GlideAt(0));

    rig.timeline.Enqueue(Move(300, 250, true));
    rig.timeline.Advance(10);
    rig.timeline.Advance(210);
    EXPECT_EQ(rig.screen.Take(), (Log{"Showing @10", "Glide @210"}));
    EXPECT_TRUE(rig.timeline.Gliding());
    EXPECT_EQ(rig.timeline.GlideAt(210), (Point{100, 50}));
    EXPECT_EQ(rig.timeline.GlideAt(210 + kGlideMs / 2), (Point{200, 150}));  // eased: halfway at half time
    // Fits the easing 3t² - 2t³: a quarter of the time gives 0.15625 of the way, and 200 * 0.15625
    // = 31.25, so 100 becomes 131 and 50 becomes 81.
    EXPECT_EQ(rig.timeline.GlideAt(210 + kGlideMs / 4), (Point{131, 81}));
    EXPECT_TRUE(rig.timeline.DisplayAt(300).moving);

    // Stopped early (a drag, a hide), the glide ends where the window is.
    rig.timeline.EndGlide(400, Point{150, 90});
    EXPECT_FALSE(rig.timeline.GlideAt(400));
    rig.timeline.Advance(400);
    // The point given to EndGlide replaces the target, so the window does not jump on to 300, 250.
    EXPECT_EQ(rig.screen.Take(), (Log{"window 150 90"}));
    EXPECT_FALSE(rig.timeline.Busy());
}

TEST(RequestTimeline, AThoughtHoldsTheThinkingPoseForItsWords) {
    Rig rig;
    rig.screen.cloudWords = 4;
    rig.timeline.Enqueue(Line(TimelineRequest::Kind::Think, {2, 2, 2, 2}));
    rig.timeline.Advance(0);
    rig.timeline.Advance(200);
    rig.timeline.Advance(500);
    EXPECT_EQ(rig.screen.Take(), (Log{"Showing @0", "Animate Think @200", "Thought @500"}));
    const TimelineShowing shown = rig.timeline.DisplayAt(900);
    EXPECT_EQ(shown.animation, 3);
    // Think ended at 500, so its time is held at its full length of 300 and the figure no longer
    // counts as moving.
    EXPECT_DOUBLE_EQ(shown.t, 300);
    EXPECT_FALSE(shown.moving);
    const std::int64_t thoughtEnds = 500 + 4 * kWordMs + kHoldMs;
    // Unlike a speech, which is due again at its next word, the thought has nothing due before its
    // end.
    EXPECT_EQ(rig.timeline.NextDue(900), thoughtEnds);
    rig.timeline.Advance(thoughtEnds);
    EXPECT_EQ(rig.screen.Take(), (Log{"close balloon", "Animate RestPose @" + std::to_string(thoughtEnds)}));
}

TEST(RequestTimeline, AnIdleCharacterPlaysTheDrawnGestureAfterTheDrawnWait) {
    FakeScreen screen;
    // The wait: 1000 + 300; the gesture: 2 of weights 1 + 3, so the wave.
    ScriptedRandom idle({300, 2, 0});
    RequestTimeline timeline(TestFigure(), screen, &idle);
    timeline.Enqueue(TimelineRequest(TimelineRequest::Kind::Show));
    timeline.Advance(0);
    timeline.Advance(200);
    EXPECT_FALSE(timeline.Busy());
    // The showing ends at 200, and 200 + 1300 = 1500. Of the four gesture draws, 0 means Blink and
    // 1 to 3 mean Wave.
    EXPECT_EQ(timeline.NextDue(200), 1500);
    timeline.Advance(1499);
    EXPECT_FALSE(timeline.Idling());
    timeline.Advance(1500);
    EXPECT_TRUE(timeline.Idling());
    EXPECT_EQ(timeline.DisplayAt(1600).animation, 2);
    EXPECT_EQ(timeline.NextDue(1600), 2000);
    timeline.Advance(2000);
    EXPECT_FALSE(timeline.Idling());
    EXPECT_EQ(timeline.NextDue(2000), 3000);  // the next wait, the shortest
    // The wait is drawn from 2000 - 1000 + 1 = 1001 values so that the longest can come up too;
    // the gesture is drawn from the sum of the weights.
    EXPECT_EQ(idle.Ranges(), (std::vector<int>{1001, 4, 1001}));

    // A request ends the idling; hiding keeps it off.
    timeline.Enqueue(TimelineRequest(TimelineRequest::Kind::Hide));
    timeline.Advance(2100);
    EXPECT_FALSE(timeline.Idling());
    timeline.Advance(2200);
    // The idle wave is missing here because idle gestures are not announced through StepBegins;
    // they show up in DisplayAt.
    EXPECT_EQ(screen.Take(), (Log{"Showing @0", "Hiding @2100", "hide figure"}));
    EXPECT_FALSE(timeline.Visible());
    // A hidden figure with an empty queue gets no new idle wait, so there is no time to wake up
    // for.
    EXPECT_EQ(timeline.NextDue(2200), kNever);
}

}  // namespace
}  // namespace velmor::agent
