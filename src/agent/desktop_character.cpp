// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/desktop_character.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "agent/agent_time.h"
#include "agent/balloon.h"
#include "agent/character_window.h"
#include "agent/screen_fit.h"
#include "agent/voice.h"
#include "agent/window_shape.h"
#include "agent/x11_hints.h"
#include "text/utf8.h"

namespace velmor {

using agent::Animation;
using agent::BalloonKind;
using agent::kNever;
using agent::StepKind;
using agent::TimelineRequest;

namespace {

QPoint ToQPoint(agent::Point p) { return QPoint(p.x, p.y); }

// A line as the balloon and the voice take it; the timeline counts its words.
struct ShownLine final : agent::TimelineLine {
    // Lengths are counted in QChar units, the same units as QString positions. They are taken from
    // the words after the move, since speech is empty by then.
    explicit ShownLine(agent::SpeechLine speech) : line(std::move(speech)) {
        wordLengths.reserve(static_cast<std::size_t>(line.words.size()));
        for (const QString& word : line.words) wordLengths.push_back(static_cast<int>(word.size()));
    }
    agent::SpeechLine line;
};

// The cast holds because EnqueueLine is the one place that sets a request's line, and it makes a
// ShownLine. Call it only for Speak and Think requests; the other kinds carry no line.
const agent::SpeechLine& LineOf(const TimelineRequest& request) {
    return static_cast<const ShownLine&>(*request.line).line;
}

// Gives the timeline names and durations without any drawing data. The animations must keep their
// order: the timeline answers with an index, which StepBegins and DisplayAt use directly on
// figure_.animations.
agent::TimelineFigure TimelineFigureOf(const agent::Figure& figure) {
    agent::TimelineFigure timed;
    timed.animations.reserve(figure.animations.size());
    for (const Animation& animation : figure.animations)
        timed.animations.push_back({animation.name.toStdString(), animation.duration});
    for (const agent::IdleChoice& idle : figure.idles)
        timed.idles.push_back({idle.animation.toStdString(), idle.weight});
    timed.idleMinMs = figure.idleMinMs;
    timed.idleMaxMs = figure.idleMaxMs;
    return timed;
}

}  // namespace

// The timeline decides what happens when and calls back into this object for its effects:
// StepBegins, PutWindow, StartVoice and the rest. This object supplies the clock, the drawing and
// the mouse.
DesktopCharacter::DesktopCharacter(agent::Figure figure, agent::AgentServices services, QObject* parent)
    : QObject(parent),
      figure_(std::move(figure)),
      services_(std::move(services)),
      window_(std::make_unique<agent::CharacterWindow>(figure_.size)),
      balloon_(std::make_unique<agent::BalloonWindow>()),
      timeline_(TimelineFigureOf(figure_), *this, services_.idleDraw) {
    alarm_ = services_.time->NewAlarm([this] { Update(); });
    // Fires when a press was held long enough without becoming a drag; the menu opens where the
    // button went down.
    holdAlarm_ = services_.time->NewAlarm([this] { OpenMenu(pressGlobal_); });
    window_->SetMouseHandlers({[this](Qt::MouseButton b, QPoint p) { OnPress(b, p); }, [this](QPoint p) { OnMove(p); },
                               [this](QPoint p) { OnRelease(p); }});
    window_->setWindowTitle(figure_.name);
    // The resting pose gives the first blend something to start from, and drawing it creates the
    // canvas before the window is ever shown.
    shownPose_ = agent::RestingPose(figure_);
    Draw(shownPose_, nullptr, 0);
    // Until told otherwise, stand near the lower right corner of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On a free area of 1920 by 1040 at the origin, right() is 1919 and bottom() 1039, so a
        // figure of 200 by 300 lands at 1679, 679.
        window_->move(area.right() - figure_.size.width() - 40, area.bottom() - figure_.size.height() - 60);
    }
}

DesktopCharacter::~DesktopCharacter() {
    // The alarms call back into this object, so they go before the parts those callbacks use.
    alarm_.reset();
    holdAlarm_.reset();
    // The voice is shared with the other characters, so it is silenced only if this timeline
    // started it.
    if (timeline_.VoiceStarted() && services_.voice) services_.voice->Cancel();
    balloon_.reset();
    window_.reset();
}

// ---------------------------------------------------------------- requests

void DesktopCharacter::Show() { Enqueue(TimelineRequest(TimelineRequest::Kind::Show)); }

void DesktopCharacter::Hide() {
    // Hiding must not wait for a glide to reach its end.
    if (timeline_.Gliding()) EndGlide(services_.time->NowMs());
    Enqueue(TimelineRequest(TimelineRequest::Kind::Hide));
}

void DesktopCharacter::Play(std::string_view animation) {
    TimelineRequest request(TimelineRequest::Kind::Play);
    request.animation = ToUtf8(animation);
    Enqueue(std::move(request));
}

void DesktopCharacter::Speak(std::string_view text) { EnqueueLine(TimelineRequest::Kind::Speak, text); }

void DesktopCharacter::Think(std::string_view text) { EnqueueLine(TimelineRequest::Kind::Think, text); }

// The alternative is drawn when the request is made; a line left empty does nothing.
void DesktopCharacter::EnqueueLine(TimelineRequest::Kind kind, std::string_view text) {
    // Shortening comes before the emptiness check and the word count, so the balloon, the voice
    // and the timeline all work from the same final text.
    agent::SpeechLine line = agent::ShortenForBalloon(agent::PrepareSpeech(text, services_.draw));
    if (line.IsEmpty()) return;
    TimelineRequest request(kind);
    // Shared ownership lets copies of the request refer to one line without copying its text.
    request.line = std::make_shared<ShownLine>(std::move(line));
    Enqueue(std::move(request));
}

void DesktopCharacter::Stop() {
    const std::int64_t now = services_.time->NowMs();
    // Redraws at once if the timeline reports a change, instead of waiting for the next alarm.
    if (timeline_.Stop()) Refresh(now);
    Kick();
}

void DesktopCharacter::CutShortActing() {
    const std::int64_t now = services_.time->NowMs();
    if (timeline_.CutShortActing()) Refresh(now);
    Kick();
}

void DesktopCharacter::MoveToXY(int x, int y, bool showFirst) {
    TimelineRequest request(TimelineRequest::Kind::Move);
    request.target = agent::Point{x, y};
    request.flag = showFirst;
    Enqueue(std::move(request));
}

void DesktopCharacter::SetSoundEffectsOn(bool on) {
    TimelineRequest request(TimelineRequest::Kind::Sound);
    request.flag = on;
    Enqueue(std::move(request));
}

// Where the window is at this moment: a move still queued does not show here, and during a glide
// the value is a point on the way.
int DesktopCharacter::GetLeft() { return window_->x(); }

int DesktopCharacter::GetTop() { return window_->y(); }

void DesktopCharacter::Enqueue(TimelineRequest request) {
    timeline_.Enqueue(std::move(request));
    Kick();
}

// Requests are started from the clock, never inside the call that made them.
void DesktopCharacter::Kick() {
    // Brings the alarm forward but never puts it off. At 1000, an alarm due at 1040 is moved to
    // 1000 and one due at 990 is left alone, so several requests made in a row share one wake-up.
    const std::int64_t now = services_.time->NowMs();
    if (!alarm_->IsSet() || alarm_->DueAt() > now) alarm_->SetAt(now);
}

// ---------------------------------------------------------------- the clock

void DesktopCharacter::Update() {
    // One reading of the clock serves all three steps, so they agree on the moment. Advance may
    // begin steps, Refresh draws what they lead to and may start a blend, and only then can
    // Schedule tell when the next frame is needed.
    const std::int64_t now = services_.time->NowMs();
    timeline_.Advance(now);
    Refresh(now);
    Schedule(now);
}

// A glide stopped early ends where the character is; its request goes on.
void DesktopCharacter::EndGlide(std::int64_t now) {
    // Moves the window to the glide's position at this moment first, since that position is then
    // handed over as the end point.
    Refresh(now);
    timeline_.EndGlide(now, agent::Point{window_->x(), window_->y()});
    Kick();
}

// ---------------------------------------------------------------- the timeline's effects

void DesktopCharacter::StepBegins(const agent::TimelineStep& step, const TimelineRequest& request, int animation,
                                  std::int64_t now) {
    // Called by the timeline as a step starts. Each step is noted in history_; those with no
    // further effect here are carried out elsewhere, a glide by Refresh and the end of hiding by
    // HideFigure.
    switch (step.kind) {
    case StepKind::Showing:
        history_ << QStringLiteral("play Showing");
        // Appear straight into the showing animation, not blended from the last pose.
        shownAnimation_ = animation >= 0 ? &figure_.animations[std::size_t(animation)] : nullptr;
        // These fields are set by hand so that the Refresh below sees no change of animation and
        // starts no blend.
        shownHeld_ = false;
        blendStart_ = kNever;
        shownPose_ = agent::PoseAt(figure_, shownAnimation_, 0);
        // An empty pose differs in size from the figure's, which makes Draw repaint the whole
        // window.
        renderedPose_.clear();
        if (agent::PlatformTakesMasks()) window_->SetBlending(agent::DisplayBlending());
        // The first frame is drawn and the window hints are given before show(), so the window
        // does not appear with an old picture.
        Refresh(now);
        agent::KeepOffTaskbar(window_.get());
        agent::StandInFrontOf(window_.get(), services_.owner ? services_.owner() : nullptr);
        window_->show();
        break;
    case StepKind::Hiding:
        history_ << QStringLiteral("play Hiding");
        break;
    case StepKind::Animate:
        history_ << QStringLiteral("play ") + QString::fromStdString(step.animation);
        break;
    case StepKind::Words: {
        const agent::SpeechLine& line = LineOf(request);
        history_ << QStringLiteral("speak ") + line.text;
        // Speech opens with its first word; Refresh uncovers the rest as the timeline counts
        // words.
        balloon_->ShowLine(line.text, BalloonKind::Speech, agent::VisibleLength(line, 1));
        PlaceBalloon();
        break;
    }
    case StepKind::Thought: {
        const agent::SpeechLine& line = LineOf(request);
        history_ << QStringLiteral("think ") + line.text;
        // A thought is shown whole from the start, so its full length is passed.
        balloon_->ShowLine(line.text, BalloonKind::Thought, static_cast<int>(line.text.size()));
        PlaceBalloon();
        break;
    }
    case StepKind::Glide:
        history_ << QStringLiteral("move %1 %2").arg(request.target.x).arg(request.target.y);
        break;
    case StepKind::Sound:
        history_ << (request.flag ? QStringLiteral("sound on") : QStringLiteral("sound off"));
        break;
    }
}

void DesktopCharacter::HideFigure() {
    balloon_->Close();
    window_->hide();
}

void DesktopCharacter::CloseBalloon() { balloon_->Close(); }

int DesktopCharacter::BalloonPageFor(int chars) { return balloon_->PageShowingFor(chars); }

int DesktopCharacter::CloudWords() { return agent::CountWords(balloon_->Text()); }

// The switch is asked for each line as it starts. False tells the timeline that nothing is being
// spoken.
bool DesktopCharacter::StartVoice(const TimelineRequest& request) {
    if (!services_.voice || !services_.voiceOn || !services_.voiceOn()) return false;
    const agent::SpeechLine& line = LineOf(request);
    services_.voice->Say(line.text, agent::VoiceVolumeFor(line.volume), line.speed);
    return true;
}

// Needs a voice, as CancelVoice does; StartVoice has returned false if there is none.
bool DesktopCharacter::VoiceBusy() { return services_.voice->Busy(); }

void DesktopCharacter::CancelVoice() { services_.voice->Cancel(); }

agent::Point DesktopCharacter::WindowPosition() { return agent::Point{window_->x(), window_->y()}; }

// Goes through MoveWindow so that the balloon follows and the move is reported.
void DesktopCharacter::PutWindow(agent::Point topLeft) { MoveWindow(ToQPoint(topLeft)); }

// ---------------------------------------------------------------- drawing

DesktopCharacter::Showing DesktopCharacter::DisplayAt(std::int64_t now) const {
    // Turns the timeline's index into a pointer into figure_.animations, or null for a negative
    // one. Refresh keeps such a pointer between frames, so that list must not be changed while the
    // character lives.
    const agent::TimelineShowing shown = timeline_.DisplayAt(now);
    Showing s;
    s.animation = shown.animation >= 0 ? &figure_.animations[std::size_t(shown.animation)] : nullptr;
    s.t = shown.t;
    s.moving = shown.moving;
    return s;
}

// Brings the window, the balloon and the picture to the state the timeline has at now. It starts
// no steps, so it can be called between alarms, as Stop and EndGlide do.
void DesktopCharacter::Refresh(std::int64_t now) {
    // Glide first: the window's position is part of what changes.
    if (const std::optional<agent::Point> at = timeline_.GlideAt(now)) MoveWindow(ToQPoint(*at));
    if (const std::optional<int> words = timeline_.WordsShownAt(now))
        balloon_->SetVisibleChars(agent::VisibleLength(LineOf(*timeline_.CurrentRequest()), *words));

    const Showing s = DisplayAt(now);
    // Held means an animation is still the current one but has stopped moving. Leaving that state
    // for the same animation counts as a change, so a replay is noticed.
    const bool held = s.animation && !s.moving;
    if (s.animation != shownAnimation_ || held != shownHeld_) {
        // An animation that merely comes to rest needs no blend, as it already shows its last
        // pose. Going from A to B, or from A held to A moving again, does blend.
        if (!(s.animation == shownAnimation_ && held)) {
            blendFrom_ = shownPose_;
            blendStart_ = now;
        }
        shownAnimation_ = s.animation;
        shownHeld_ = held;
    }
    agent::Pose pose = agent::PoseAt(figure_, s.animation, s.t);
    if (blendStart_ != kNever) {
        // k grows from 0 at the change to 1 after kBlendMs, and is 0.5 half way; from 1 on the
        // blend is over and the animation's own pose is used.
        const double k = double(now - blendStart_) / agent::kBlendMs;
        if (k >= 1) blendStart_ = kNever;
        else pose = agent::BlendPoses(blendFrom_, pose, agent::Smooth(k));
    }
    // Stores the pose after blending, so a change in the middle of a blend starts from what is on
    // the screen and not from a pose never shown.
    shownPose_ = pose;
    Draw(pose, s.animation, s.t);
}

// Draws pose into the window's picture, only where it differs from the
// last one drawn.
void DesktopCharacter::Draw(const agent::Pose& pose, const Animation* animation, double t) {
    QImage& canvas = window_->Canvas();
    const QRect whole(QPoint(0, 0), figure_.size);
    const double ratio = window_->devicePixelRatioF();
    // Particles are not part of the pose, so comparing poses cannot tell where they are. While
    // they fly, and for one frame after to wipe the last of them, the whole figure is redrawn.
    const bool particles = animation && agent::HasParticlesAt(*animation, t);
    QRect area;
    if (canvas.isNull() || canvas.devicePixelRatio() != ratio) {
        // Made in device pixels: 200 by 300 at a ratio of 1.5 gives 300 by 450. A new QImage holds
        // no defined content, hence the whole area.
        canvas = QImage(figure_.size * ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        area = whole;
    } else if (particles || renderedParticles_ || renderedPose_.size() != pose.size()) {
        area = whole;
    } else {
        // One pixel is added on each side for soft edges, and the result is cut to the figure.
        area = agent::ChangedArea(figure_, renderedPose_, pose).toAlignedRect().adjusted(-1, -1, 1, 1) & whole;
        // Nothing differs, so the canvas, renderedPose_ and lastRedraw_ all stay as they are.
        if (area.isEmpty()) return;
        // Past half of the figure a partial redraw is given up: of 60000 pixels, an area of 160 by
        // 200 has 32000, doubled 64000, so everything is drawn.
        if (2 * area.width() * area.height() > whole.width() * whole.height()) area = whole;
    }
    renderedPose_ = pose;
    renderedParticles_ = particles;
    // Clear the area row by row: zero is transparent in this format.
    const QRect pixels(QPoint(int(area.left() * ratio), int(area.top() * ratio)),
                       QSize(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio))));
    // Rounding up can reach beyond the canvas, and the loop below writes straight into its memory.
    const QRect bounded = pixels & canvas.rect();
    // Each pixel takes four bytes: a left edge of 10 and a width of 5 clear bytes 40 to 59 of the
    // row.
    for (int y = bounded.top(); y <= bounded.bottom(); ++y)
        std::memset(canvas.scanLine(y) + std::ptrdiff_t(bounded.left()) * 4, 0, std::size_t(bounded.width()) * 4);
    QPainter painter(&canvas);
    // Without the clip, parts outside the area, which were not cleared, would be painted over
    // themselves and their translucent edges would grow denser.
    if (area != whole) painter.setClipRect(area);
    agent::PaintFigure(painter, figure_, pose, animation, t);
    // The painter must let go of the canvas before the window is told to show it.
    painter.end();
    lastRedraw_ = area;
    window_->Changed(area);
}

void DesktopCharacter::Schedule(std::int64_t now) {
    std::int64_t next = kNever;
    const Showing s = DisplayAt(now);
    // Particles can still be in the air when the pose no longer moves, so they ask for frames on
    // their own, as an unfinished blend does.
    const bool particles = s.animation && agent::HasParticlesAt(*s.animation, s.t);
    if (s.moving || particles || blendStart_ != kNever)
        next = now + (timeline_.Idling() ? agent::kIdleFrameMs : agent::kFrameMs);
    // A step due sooner than the next frame wins, so steps are not held back to the frame rate.
    next = agent::EarliestOf(next, timeline_.NextDue(now));
    // With nothing moving and nothing due the alarm is switched off, and the character sleeps
    // until Kick sets it again.
    if (next == kNever) alarm_->Cancel();
    else alarm_->SetAt(std::max(next, now));
}

void DesktopCharacter::MoveWindow(QPoint topLeft) {
    // Only a real change of place moves the balloon and posts AgentMoved; a frame of a glide that
    // rounds to the same pixel posts nothing.
    if (window_->pos() == topLeft) return;
    window_->move(topLeft);
    PlaceBalloon();
    Post(&AgentEvents::AgentMoved);
}

void DesktopCharacter::PlaceBalloon() {
    if (!balloon_->HasLine()) return;
    const QRect frame(window_->pos(), figure_.size);
    // The anchor is measured from the figure's top left corner: with the window at 500, 400 an
    // anchor of 80, 20 becomes 580, 420 on the screen.
    balloon_->PlaceBeside(frame, window_->pos() + figure_.balloonAnchor.toPoint());
}

// ---------------------------------------------------------------- the mouse

void DesktopCharacter::OnPress(Qt::MouseButton button, QPoint global) {
    // One press is followed at a time; a second button is ignored until the first is released or
    // the menu opens. Both buttons act alike from here on.
    if (pressed_ || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    pressed_ = true;
    dragging_ = false;
    menuOpened_ = false;
    pressGlobal_ = global;
    // Drags are reckoned from this start and not from the last move, so being stopped at the
    // screen's edge adds up no error: a window at 500, 400 with the pointer moved by 50, -20 is
    // asked to go to 550, 380.
    pressWindow_ = window_->pos();
    holdAlarm_->SetAt(services_.time->NowMs() + agent::kMenuHoldMs);
}

void DesktopCharacter::OnMove(QPoint global) {
    if (!pressed_) return;
    // The distance is the sum of both axes, so 3 across and 4 down count as 7. Once over the
    // threshold the press stays a drag, even if the pointer comes back.
    if (!dragging_ && (global - pressGlobal_).manhattanLength() > agent::kDragThreshold) {
        dragging_ = true;
        // A drag rules out the menu, and a glide under way must end or it would pull the window
        // from the pointer.
        holdAlarm_->Cancel();
        if (timeline_.Gliding()) EndGlide(services_.time->NowMs());
    }
    // The point of the figure that was pressed stays under the pointer, as
    // far as the screen's edge lets the figure go.
    if (dragging_)
        MoveWindow(
            agent::KeepHalfOnScreen(pressWindow_ + (global - pressGlobal_), figure_.size, agent::ScreenAreaAt(global)));
}

void DesktopCharacter::OnRelease(QPoint global) {
    if (!pressed_) return;
    // The release may lie further than the last move reported, so it is handled as a move first
    // and can itself turn the press into a drag.
    OnMove(global);
    pressed_ = false;
    holdAlarm_->Cancel();
    // A press ends in one way only: a drag, a click, or the menu, in which case OpenMenu has
    // already cleared pressed_ and neither event is posted.
    if (dragging_) Post(&AgentEvents::AgentDragCompleted);
    else if (!menuOpened_) Post(&AgentEvents::AgentClicked);
    dragging_ = false;
}

void DesktopCharacter::OpenMenu(QPoint global) {
    // The menu opens only for a press still held in place.
    if (!pressed_ || dragging_) return;
    // The menu takes the mouse; the release will not come back to us.
    pressed_ = false;
    menuOpened_ = true;
    menu_.Popup(global);
}

void DesktopCharacter::Post(void (AgentEvents::*event)()) {
    if (services_.events == nullptr) return;
    AgentEvents* events = services_.events;
    // Queued, so the listener runs from the event loop after the present call has returned and may
    // make new requests without re-entering the timeline. With this as the context, Qt drops the
    // call if the character is destroyed first.
    QMetaObject::invokeMethod(
        this, [events, event] { (events->*event)(); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------- looking in

QString DesktopCharacter::CurrentAnimation() const {
    // Answers for the clock's present time, which may be later than the frame last drawn.
    const Showing s = DisplayAt(services_.time->NowMs());
    return s.animation ? s.animation->name : QString();
}

int DesktopCharacter::QueuedRequests() const { return timeline_.Queued(); }

bool DesktopCharacter::Busy() const { return timeline_.Busy(); }

bool DesktopCharacter::IsShown() const { return timeline_.Visible(); }

QString DesktopCharacter::BalloonText() const { return balloon_->VisibleText(); }

bool DesktopCharacter::BalloonIsThought() const {
    return balloon_->HasLine() && balloon_->Kind() == BalloonKind::Thought;
}

// QImage shares its data until one side writes, so the caller's picture stays as it is when the
// canvas is drawn on again.
QImage DesktopCharacter::RenderFrame() const { return window_->Frame(); }

// Draws into a picture of its own; the window and the timeline are not touched.
QImage DesktopCharacter::RenderAnimationFrame(const QString& name, int ms) const {
    return agent::RenderAnimationFrame(figure_, figure_.FindAnimation(name), ms);
}

QStringList DesktopCharacter::AnimationNames() const {
    QStringList names;
    for (const Animation& animation : figure_.animations) names << animation.name;
    return names;
}

// The character keeps the ownership; the pointer is good only as long as the character lives.
QWidget* DesktopCharacter::FigureWindow() const { return window_.get(); }

void DesktopCharacter::OpenMenuFromKeyboard() { menu_.Popup(window_->pos() + figure_.balloonAnchor.toPoint(), true); }

void DesktopCharacter::Raise() {
    // The balloon is raised second so that it ends up above the figure. Hidden windows are left
    // alone.
    if (window_->isVisible()) window_->raise();
    if (balloon_->isVisible()) balloon_->raise();
}

}  // namespace velmor
