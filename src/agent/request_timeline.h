// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A character's requests over time, with nothing of a window in it: the
// queue of requests carried out one after another, the steps each is made of
// and how long each lasts, when the character idles and with which gesture,
// and what the figure shows at any moment. The window adapter draws what the
// timeline says and carries out the effects it is told of (TimelineScreen);
// any other host of characters can reuse it the same way.
//
// Time is given in, never read: every call takes the agent's clock in ms.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/random.h"

namespace velmor::agent {

// Pacing, in ms.
inline constexpr int kWordMs = 285;         // about 3.5 words a second
inline constexpr int kHoldMs = 3000;        // after the last word
inline constexpr int kPageHoldMs = 2500;    // a full balloon page before the next one
inline constexpr int kVoiceGraceMs = 8000;  // longest wait for the voice after that
inline constexpr int kGlideMs = 1000;

inline constexpr std::int64_t kNever = -1;

// The earlier of two times, either of which may be kNever.
std::int64_t EarliestOf(std::int64_t a, std::int64_t b);
// Eases u (clamped to [0, 1]) in and out.
double Smooth(double u);

// From a balloon's start, the time each word appears (the first at 0): one
// every wordMs, and where the words run onto a new page the full page before
// it stays pageHoldMs longer. wordLengths are the words' lengths in the
// characters the balloon counts; pageOf(chars) gives the page showing the
// first chars characters (a space between words counts as one).
std::vector<std::int64_t> WordTimes(const std::vector<int>& wordLengths, int wordMs, int pageHoldMs,
                                    const std::function<int(int)>& pageOf);

// How many words are shown elapsed ms after the start (at least one).
int WordsShownAt(const std::vector<std::int64_t>& times, std::int64_t elapsed);

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// What the timeline needs of a figure: its animations (UTF-8 names, in the
// file's order) and how it idles.
struct TimelineFigure {
    struct Animation {
        std::string name;
        int durationMs = 1000;
    };
    struct Idle {
        std::string animation;
        int weight = 1;
    };
    std::vector<Animation> animations;
    std::vector<Idle> idles;
    int idleMinMs = 4000;
    int idleMaxMs = 9000;

    // The first animation of exactly that name; -1 when there is none.
    int Find(std::string_view name) const;
};

// A line to show and say, as the window keeps it; the timeline needs only
// the length of each of its words.
struct TimelineLine {
    virtual ~TimelineLine() = default;
    std::vector<int> wordLengths;
};

struct TimelineRequest {
    enum class Kind { Show, Hide, Play, Speak, Think, Move, Sound, Rest };
    explicit TimelineRequest(Kind k = Kind::Play) : kind(k) {}
    Kind kind;
    std::string animation;                     // Play, UTF-8
    std::shared_ptr<const TimelineLine> line;  // Speak, Think
    Point target;                              // Move
    bool flag = false;                         // Move: show first; Sound: on
};

enum class StepKind { Showing, Hiding, Animate, Words, Thought, Glide, Sound };

struct TimelineStep {
    StepKind kind;
    std::string animation;  // empty: none
};

// What the figure shows at a moment: an animation (index into the figure's
// animations, -1 for the rest pose) at time t of it.
struct TimelineShowing {
    int animation = -1;
    double t = 0;
    bool moving = false;  // changes from frame to frame
};

// The effects of the timeline, carried out by whoever shows the character.
class TimelineScreen {
public:
    virtual ~TimelineScreen() = default;
    // A step has begun, its timing set except for what the calls below
    // tell: animation is the index of the step's animation (-1: none).
    virtual void StepBegins(const TimelineStep& step, const TimelineRequest& request, int animation,
                            std::int64_t now) = 0;
    // The character goes out of sight (the end of the hiding animation).
    virtual void HideFigure() = 0;
    virtual void CloseBalloon() = 0;
    // The page of the speech balloon just shown that shows its first chars characters.
    virtual int BalloonPageFor(int chars) = 0;
    // The words of the thought cloud just shown, as it shows them.
    virtual int CloudWords() = 0;
    // Says the line aloud when the voice is on; whether it began.
    virtual bool StartVoice(const TimelineRequest& request) = 0;
    virtual bool VoiceBusy() = 0;
    virtual void CancelVoice() = 0;
    virtual Point WindowPosition() = 0;
    virtual void PutWindow(Point topLeft) = 0;
};

class RequestTimeline {
public:
    // idleDraw picks when and which idle gesture (none: the middle of the
    // wait and the first gesture).
    RequestTimeline(TimelineFigure figure, TimelineScreen& screen, Random* idleDraw);

    const TimelineFigure& figure() const { return figure_; }

    void Enqueue(TimelineRequest request);
    // Takes back the last waiting request or, with none waiting, ends the one
    // under way where it stands; then the rest pose is queued. Whether a
    // request under way was ended.
    bool Stop();
    // A new turn has begun: what is still to be said and acted out from
    // before (Speak, Think, Play and the rest pose) is dropped, and such a
    // request under way ends where it stands, so that the new turn's lines
    // show at once. Showing, hiding, moves and sound stay. Whether a request
    // under way was ended.
    bool CutShortActing();
    // Carries the queue and the idling on up to now.
    void Advance(std::int64_t now);
    // When Advance has something to do next (kNever: nothing until a request).
    std::int64_t NextDue(std::int64_t now) const;

    // The step under way, once begun; nullptr between steps and at rest.
    const TimelineStep* CurrentStep() const;
    const TimelineRequest* CurrentRequest() const;
    bool Gliding() const;
    // A glide stopped early ends at where; its request goes on from there.
    void EndGlide(std::int64_t now, Point where);

    TimelineShowing DisplayAt(std::int64_t now) const;
    // Where a glide under way puts the window at now.
    std::optional<Point> GlideAt(std::int64_t now) const;
    // The words a speech balloon under way shows at now.
    std::optional<int> WordsShownAt(std::int64_t now) const;

    int Queued() const { return static_cast<int>(queue_.size()); }
    bool Busy() const { return running_.has_value(); }
    bool Visible() const { return visible_; }
    bool SoundOn() const { return soundOn_; }
    bool VoiceStarted() const { return running_ && running_->voiceStarted; }
    // An idle gesture plays (nothing else does).
    bool Idling() const { return !running_ && idleAnimation_ >= 0; }

private:
    struct Running {
        TimelineRequest request;
        std::vector<TimelineStep> steps;
        std::size_t index = 0;
        std::int64_t stepStart = 0;
        bool stepStarted = false;
        std::int64_t duration = 0;
        int animation = -1;
        Point glideFrom;
        bool voiceStarted = false;
        std::vector<std::int64_t> wordTimes;  // of a speech balloon, from its start
    };

    std::vector<TimelineStep> StepsFor(const TimelineRequest& request) const;
    void StartStep(std::int64_t now);
    bool StepDone(std::int64_t now, std::int64_t& endAt);
    void FinishStep();
    void CutRunning();
    void HideNow();
    void UpdateIdle(std::int64_t now);
    void ScheduleIdle(std::int64_t now);
    int DurationOf(int animation) const;

    TimelineFigure figure_;
    TimelineScreen& screen_;
    Random* idleDraw_;
    int speaking_;  // the talking animation of speech balloons

    std::deque<TimelineRequest> queue_;
    std::optional<Running> running_;
    bool visible_ = false;
    bool soundOn_ = true;

    int idleAnimation_ = -1;
    std::int64_t idleStart_ = 0;
    std::int64_t idleDue_ = kNever;
};

}  // namespace velmor::agent
