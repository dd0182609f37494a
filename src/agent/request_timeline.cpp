// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/request_timeline.h"

#include <algorithm>
#include <cmath>

namespace velmor::agent {

// Any negative time counts as kNever, so EarliestOf(-1, 500) gives 500 and two absent times give
// back a negative one.
std::int64_t EarliestOf(std::int64_t a, std::int64_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}

double Smooth(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

std::vector<std::int64_t> WordTimes(const std::vector<int>& wordLengths, int wordMs, int pageHoldMs,
                                    const std::function<int(int)>& pageOf) {
    std::vector<std::int64_t> times;
    times.reserve(wordLengths.size());
    std::int64_t at = 0;
    // The first word is taken to be on page 0 without asking pageOf, so the pages must be numbered
    // from 0.
    int page = 0;
    int chars = 0;  // shown once this word has appeared
    for (std::size_t i = 0; i < wordLengths.size(); ++i) {
        // The space before each later word counts too: lengths 5 and 3 make 5, then 9.
        chars += wordLengths[i] + (i > 0 ? 1 : 0);
        if (i > 0) {
            at += wordMs;
            const int now = pageOf(chars);
            // The hold goes into the running time, so it delays this word and all after it. With
            // 285 and 2500, three words of which the third opens a new page appear at 0, 285 and
            // 3070.
            if (now != page) at += pageHoldMs;
            page = now;
        }
        times.push_back(at);
    }
    return times;
}

int WordsShownAt(const std::vector<std::int64_t>& times, std::int64_t elapsed) {
    // Needs times in ascending order. A word counts from its very own moment: with 0, 285 and 570,
    // an elapsed time of 284 gives 1 and 285 gives 2.
    const auto shown = std::upper_bound(times.begin(), times.end(), elapsed);
    return std::max(1, static_cast<int>(shown - times.begin()));
}

int TimelineFigure::Find(std::string_view name) const {
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == name) return static_cast<int>(i);
    return -1;
}

// speaking_ is looked up in figure_, which works because figure_ is declared before it and so is
// initialised first. The screen is held by reference and must outlive the timeline.
RequestTimeline::RequestTimeline(TimelineFigure figure, TimelineScreen& screen, Random* idleDraw)
    : figure_(std::move(figure)), screen_(screen), idleDraw_(idleDraw), speaking_(figure_.Find("Speaking")) {}

// No animation lasts 0 ms, so a step whose animation the figure lacks is over as soon as it
// begins.
int RequestTimeline::DurationOf(int animation) const {
    return animation >= 0 ? figure_.animations[static_cast<std::size_t>(animation)].durationMs : 0;
}

// ---------------------------------------------------------------- requests

void RequestTimeline::Enqueue(TimelineRequest request) { queue_.push_back(std::move(request)); }

bool RequestTimeline::Stop() {
    bool cut = false;
    // A waiting request is taken from the back, the newest first, and the one under way then
    // carries on untouched.
    if (!queue_.empty()) {
        queue_.pop_back();
    } else if (running_) {
        CutRunning();
        cut = true;
    }
    Enqueue(TimelineRequest(TimelineRequest::Kind::Rest));
    return cut;
}

bool RequestTimeline::CutShortActing() {
    using Kind = TimelineRequest::Kind;
    const auto isLine = [](const TimelineRequest& request) {
        return request.kind == Kind::Speak || request.kind == Kind::Think || request.kind == Kind::Play ||
               request.kind == Kind::Rest;
    };
    // The requests that stay keep their order. This happens even when the request under way is not
    // cut and the result is false.
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), isLine), queue_.end());
    if (!running_ || !isLine(running_->request)) return false;
    CutRunning();
    return true;
}

// Called when a request leaves the queue, not when it enters it, so visible_ already reflects the
// requests before it: a Play queued behind a Hide gets its own Showing step.
std::vector<TimelineStep> RequestTimeline::StepsFor(const TimelineRequest& request) const {
    using Kind = TimelineRequest::Kind;
    std::vector<TimelineStep> steps;
    auto showFirst = [&] {
        if (!visible_) steps.push_back({StepKind::Showing, "Showing"});
    };
    switch (request.kind) {
    case Kind::Show:
        showFirst();
        break;
    case Kind::Hide:
        if (visible_) steps.push_back({StepKind::Hiding, "Hiding"});
        break;
    case Kind::Play:
        // An unknown animation yields no steps at all, so the request ends without bringing a
        // hidden character into sight.
        if (figure_.Find(request.animation) >= 0) {
            showFirst();
            steps.push_back({StepKind::Animate, request.animation});
        }
        break;
    case Kind::Speak:
        showFirst();
        steps.push_back({StepKind::Words, {}});
        break;
    case Kind::Think:
        showFirst();
        steps.push_back({StepKind::Animate, "Think"});
        steps.push_back({StepKind::Thought, "Think"});
        steps.push_back({StepKind::Animate, "RestPose"});
        break;
    case Kind::Move:
        // Without the flag a hidden character is moved but stays hidden.
        if (request.flag) showFirst();
        steps.push_back({StepKind::Glide, {}});
        break;
    case Kind::Sound:
        steps.push_back({StepKind::Sound, {}});
        break;
    case Kind::Rest:
        if (visible_) steps.push_back({StepKind::Animate, "RestPose"});
        break;
    }
    return steps;
}

// ---------------------------------------------------------------- the clock

void RequestTimeline::Advance(std::int64_t now) {
    std::int64_t chain = now;  // when the next step begins: right after the last one ended
    // Bounds the work of a single call; whatever is left over stays in place for the next one.
    for (int guard = 0; guard < 10000; ++guard) {
        if (!running_) {
            if (queue_.empty()) break;
            Running running;
            running.request = std::move(queue_.front());
            queue_.pop_front();
            running.steps = StepsFor(running.request);
            running.stepStart = chain;
            running_ = std::move(running);
        }
        // Also met at once by a request without steps. chain is kept, so the next request begins
        // where the last step ended.
        if (running_->index >= running_->steps.size()) {
            running_.reset();
            continue;
        }
        if (!running_->stepStarted) StartStep(now);
        std::int64_t endAt = now;
        if (!StepDone(now, endAt)) break;
        FinishStep();
        // Steps follow on from each other's ends, not from the calls: if one due at 1000 is
        // finished by a call at 1200, the next starts at 1000 and is already 200 ms in. A late
        // call therefore adds no delay.
        chain = std::min(endAt, now);
        ++running_->index;
        running_->stepStart = chain;
        running_->stepStarted = false;
    }
    UpdateIdle(now);
}

void RequestTimeline::StartStep(std::int64_t now) {
    Running& r = *running_;
    const TimelineStep& step = r.steps[r.index];
    r.stepStarted = true;
    r.animation = step.animation.empty() ? -1 : figure_.Find(step.animation);
    // The length of the animation is the default; words, thoughts and visible glides replace it
    // below.
    r.duration = DurationOf(r.animation);
    switch (step.kind) {
    case StepKind::Showing:
        // Set before the screen is told, so that Visible() is already true inside StepBegins.
        visible_ = true;
        screen_.StepBegins(step, r.request, r.animation, now);
        break;
    case StepKind::Hiding:
    case StepKind::Animate:
        screen_.StepBegins(step, r.request, r.animation, now);
        break;
    case StepKind::Words:
        screen_.StepBegins(step, r.request, r.animation, now);
        // Must come after StepBegins, because BalloonPageFor answers for the balloon which that
        // call has just shown.
        r.wordTimes = WordTimes(r.request.line->wordLengths, kWordMs, kPageHoldMs,
                                [this](int chars) { return screen_.BalloonPageFor(chars); });
        // Three words on one page: the last appears at 570, so the step lasts 3570 ms.
        r.duration = r.wordTimes.back() + kHoldMs;
        r.voiceStarted = screen_.StartVoice(r.request);
        break;
    case StepKind::Thought:
        screen_.StepBegins(step, r.request, r.animation, now);
        // As long as reading the cloud takes: its words, cut to fit, and the hold.
        r.duration = std::int64_t(screen_.CloudWords()) * kWordMs + kHoldMs;
        break;
    case StepKind::Glide:
        screen_.StepBegins(step, r.request, r.animation, now);
        r.glideFrom = screen_.WindowPosition();
        // When hidden, the duration stays 0 and the step ends within the same Advance.
        if (visible_) {
            r.duration = kGlideMs;
        } else {
            // Nobody sees a hidden character glide: put it there at once.
            screen_.PutWindow(r.request.target);
        }
        break;
    case StepKind::Sound:
        soundOn_ = r.request.flag;
        screen_.StepBegins(step, r.request, r.animation, now);
        break;
    }
}

bool RequestTimeline::StepDone(std::int64_t now, std::int64_t& endAt) {
    const Running& r = *running_;
    endAt = r.stepStart + r.duration;
    if (now < endAt) return false;
    const bool speaking = r.steps[r.index].kind == StepKind::Words && r.voiceStarted;
    // A voice still talking holds the balloon open past its planned end, but for kVoiceGraceMs at
    // most: a step of 3570 ms ends by 11570 ms even if the voice stays busy.
    if (speaking && screen_.VoiceBusy() && now < endAt + kVoiceGraceMs) return false;
    // After a voiced line the next step starts from now; counting from the planned end would put
    // its start back into the time spent waiting for the voice.
    if (speaking) endAt = std::max(endAt, now);
    return true;
}

void RequestTimeline::FinishStep() {
    Running& r = *running_;
    switch (r.steps[r.index].kind) {
    case StepKind::Hiding:
        HideNow();
        break;
    case StepKind::Words:
    case StepKind::Thought:
        screen_.CloseBalloon();
        break;
    case StepKind::Glide:
        // Lands the window exactly on the target, whichever frame was drawn last. A hidden
        // character was already put there when the step began.
        if (visible_) screen_.PutWindow(r.request.target);
        break;
    default:
        break;
    }
}

// Ends the request being carried out where it stands.
void RequestTimeline::CutRunning() {
    // A step that has not begun has had no effect on the screen, so there is nothing to undo.
    if (const TimelineStep* step = CurrentStep()) {
        switch (step->kind) {
        // A cut hiding is completed at once, so the character does not stay half hidden.
        case StepKind::Hiding:
            HideNow();
            break;
        case StepKind::Words:
        case StepKind::Thought:
            screen_.CloseBalloon();
            if (running_->voiceStarted) screen_.CancelVoice();
            break;
        default:
            break;
        }
    }
    // Comes last, since the step and voiceStarted read above live inside running_.
    running_.reset();
}

void RequestTimeline::HideNow() {
    visible_ = false;
    screen_.HideFigure();
    // Idling is cleared along with the figure, so no gesture or wait outlives its being visible.
    idleAnimation_ = -1;
    idleDue_ = kNever;
}

const TimelineStep* RequestTimeline::CurrentStep() const {
    if (!running_ || !running_->stepStarted || running_->index >= running_->steps.size()) return nullptr;
    return &running_->steps[running_->index];
}

const TimelineRequest* RequestTimeline::CurrentRequest() const { return running_ ? &running_->request : nullptr; }

bool RequestTimeline::Gliding() const {
    const TimelineStep* step = CurrentStep();
    return step != nullptr && step->kind == StepKind::Glide;
}

void RequestTimeline::EndGlide(std::int64_t now, Point where) {
    if (!Gliding()) return;
    Running& r = *running_;
    // With no duration left from now on, the next Advance finds the step done, and FinishStep puts
    // the window at the new target. GlideAt gives nothing from here on.
    r.duration = 0;
    r.stepStart = now;
    r.request.target = where;
}

std::int64_t RequestTimeline::NextDue(std::int64_t now) const {
    std::int64_t next = kNever;
    if (running_) {
        const Running& r = *running_;
        if (!r.stepStarted) {
            next = now;
        } else {
            std::int64_t end = r.stepStart + r.duration;
            if (end <= now) end = now + 100;  // waiting for the voice to finish
            next = end;
            if (r.steps[r.index].kind == StepKind::Words) {
                // The count of words shown is also the index of the next one: 300 ms in, with
                // times 0, 285 and 570, it is 2, and the next wake-up is at 570.
                const auto word = static_cast<std::size_t>(agent::WordsShownAt(r.wordTimes, now - r.stepStart));
                if (word < r.wordTimes.size()) next = EarliestOf(next, r.stepStart + r.wordTimes[word]);
            }
        }
    } else if (!queue_.empty()) {
        next = now;
    }
    if (idleAnimation_ >= 0) next = EarliestOf(next, idleStart_ + DurationOf(idleAnimation_));
    if (idleDue_ != kNever) next = EarliestOf(next, idleDue_);
    return next;
}

// ---------------------------------------------------------------- idling

void RequestTimeline::UpdateIdle(std::int64_t now) {
    // Any request drops the current gesture or wait, and a full new wait begins once the queue is
    // empty again.
    if (running_ || !queue_.empty() || !visible_ || figure_.idles.empty()) {
        idleAnimation_ = -1;
        idleDue_ = kNever;
        return;
    }
    if (idleAnimation_ >= 0) {
        if (now < idleStart_ + DurationOf(idleAnimation_)) return;
        idleAnimation_ = -1;
        ScheduleIdle(now);
        return;
    }
    if (idleDue_ == kNever) {
        ScheduleIdle(now);
        return;
    }
    if (now < idleDue_) return;
    int total = 0;
    for (const TimelineFigure::Idle& choice : figure_.idles) total += choice.weight;
    // Weights 3 and 1 total 4: draws 0 to 2 pick the first gesture and 3 the second. The clamp
    // keeps an out-of-range draw within the list.
    int pick = idleDraw_ != nullptr ? std::clamp(idleDraw_->Draw(total), 0, total - 1) : 0;
    for (const TimelineFigure::Idle& choice : figure_.idles) {
        if (pick < choice.weight) {
            // A gesture the figure lacks gives -1, and the next call simply schedules a new wait.
            idleAnimation_ = figure_.Find(choice.animation);
            break;
        }
        pick -= choice.weight;
    }
    idleStart_ = now;
    idleDue_ = kNever;
}

void RequestTimeline::ScheduleIdle(std::int64_t now) {
    // The + 1 makes both ends possible: 4000 to 9000 gives 5001 values, extra 0 to 5000. Without a
    // draw extra is 2500, so the wait is 6500 ms.
    const int spread = figure_.idleMaxMs - figure_.idleMinMs + 1;
    const int extra = idleDraw_ != nullptr ? std::clamp(idleDraw_->Draw(spread), 0, spread - 1) : spread / 2;
    idleDue_ = now + figure_.idleMinMs + extra;
}

// ---------------------------------------------------------------- what shows

TimelineShowing RequestTimeline::DisplayAt(std::int64_t now) const {
    TimelineShowing s;
    if (const TimelineStep* step = CurrentStep()) {
        const Running& r = *running_;
        const double elapsed = double(now - r.stepStart);
        switch (step->kind) {
        case StepKind::Showing:
        case StepKind::Hiding:
        case StepKind::Animate:
            s.animation = r.animation;
            s.t = std::clamp(elapsed, 0.0, double(r.duration));
            s.moving = s.animation >= 0 && elapsed < double(r.duration);
            break;
        case StepKind::Words: {
            // The mouth moves for one word's time after the last word appears, then the figure
            // rests while the balloon is held: with the last word at 570, it talks until 855.
            const double talking = double(r.wordTimes.empty() ? 0 : r.wordTimes.back() + kWordMs);
            if (speaking_ >= 0 && elapsed < talking) {
                s.animation = speaking_;
                // Repeats the talking animation for as long as the words take, whatever its own
                // length.
                s.t = std::fmod(std::max(0.0, elapsed), double(DurationOf(speaking_)));
                s.moving = true;
            }
            break;
        }
        case StepKind::Thought:
            // Keeps the thinking pose the Think animation ended in.
            s.animation = r.animation;
            s.t = DurationOf(r.animation);
            break;
        case StepKind::Glide:
            // No animation is chosen, yet the frames still change because the window itself
            // travels.
            s.moving = true;
            break;
        case StepKind::Sound:
            break;
        }
        return s;
    }
    // Reached only with no step under way, so a request's step takes precedence over an idle
    // gesture.
    if (idleAnimation_ >= 0) {
        const int duration = DurationOf(idleAnimation_);
        s.animation = idleAnimation_;
        s.t = std::clamp(double(now - idleStart_), 0.0, double(duration));
        s.moving = now - idleStart_ < duration;
    }
    return s;
}

std::optional<Point> RequestTimeline::GlideAt(std::int64_t now) const {
    // The duration check covers glides ended early or made while hidden, and keeps the division
    // below from dividing by zero.
    if (!Gliding() || running_->duration <= 0) return std::nullopt;
    const Running& r = *running_;
    const double u = Smooth(double(now - r.stepStart) / double(r.duration));
    const Point from = r.glideFrom, to = r.request.target;
    // From x 0 to 100, 250 ms into a 1000 ms glide: u is 0.15625, so x is 16.
    return Point{static_cast<int>(std::lround(from.x + (to.x - from.x) * u)),
                 static_cast<int>(std::lround(from.y + (to.y - from.y) * u))};
}

std::optional<int> RequestTimeline::WordsShownAt(std::int64_t now) const {
    const TimelineStep* step = CurrentStep();
    if (step == nullptr || step->kind != StepKind::Words) return std::nullopt;
    return agent::WordsShownAt(running_->wordTimes, now - running_->stepStart);
}

}  // namespace velmor::agent
