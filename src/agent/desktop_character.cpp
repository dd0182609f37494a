// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/desktop_character.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "agent/agent_time.h"
#include "agent/balloon.h"
#include "agent/balloon_pacing.h"
#include "agent/character_window.h"
#include "agent/screen_fit.h"
#include "agent/voice.h"
#include "agent/window_shape.h"
#include "agent/x11_hints.h"
#include "text/utf8.h"

namespace velmor {

using agent::Animation;
using agent::BalloonKind;

namespace {

constexpr std::int64_t kNever = -1;

std::int64_t EarliestOf(std::int64_t a, std::int64_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}

double Smooth(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

QString FromWindows1250(std::string_view text) { return QString::fromUtf8(ToUtf8(text)); }

}  // namespace

DesktopCharacter::DesktopCharacter(agent::Figure figure, agent::AgentServices services, QObject* parent)
    : QObject(parent),
      figure_(std::move(figure)),
      services_(std::move(services)),
      window_(std::make_unique<agent::CharacterWindow>(figure_.size)),
      balloon_(std::make_unique<agent::BalloonWindow>()) {
    alarm_ = services_.time->NewAlarm([this] { Update(); });
    holdAlarm_ = services_.time->NewAlarm([this] { OpenMenu(pressGlobal_); });
    window_->SetMouseHandlers({[this](Qt::MouseButton b, QPoint p) { OnPress(b, p); },
                               [this](QPoint p) { OnMove(p); }, [this](QPoint p) { OnRelease(p); }});
    window_->setWindowTitle(figure_.name);
    shownPose_ = agent::RestingPose(figure_);
    Draw(shownPose_, nullptr, 0);
    // Until told otherwise, stand near the lower right corner of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window_->move(area.right() - figure_.size.width() - 40, area.bottom() - figure_.size.height() - 60);
    }
}

DesktopCharacter::~DesktopCharacter() {
    alarm_.reset();
    holdAlarm_.reset();
    if (running_ && running_->voiceStarted && services_.voice) services_.voice->Cancel();
    menu_.reset();
    balloon_.reset();
    window_.reset();
}

// ---------------------------------------------------------------- requests

void DesktopCharacter::Show() { Enqueue(Request(Request::Kind::Show)); }

void DesktopCharacter::Hide() {
    // Hiding must not wait for a glide to reach its end.
    if (running_ && running_->stepStarted && running_->steps[running_->index].kind == StepKind::Glide)
        EndGlide(services_.time->NowMs());
    Enqueue(Request(Request::Kind::Hide));
}

void DesktopCharacter::Play(std::string_view animation) {
    Request request(Request::Kind::Play);
    request.animation = FromWindows1250(animation);
    Enqueue(std::move(request));
}

void DesktopCharacter::Speak(std::string_view text) {
    Request request(Request::Kind::Speak);
    request.line = agent::ShortenForBalloon(agent::PrepareSpeech(text, services_.draw));
    if (request.line.IsEmpty()) return;
    Enqueue(std::move(request));
}

void DesktopCharacter::Think(std::string_view text) {
    Request request(Request::Kind::Think);
    request.line = agent::ShortenForBalloon(agent::PrepareSpeech(text, services_.draw));
    if (request.line.IsEmpty()) return;
    Enqueue(std::move(request));
}

void DesktopCharacter::Stop() {
    const std::int64_t now = services_.time->NowMs();
    if (!queue_.empty()) queue_.pop_back();
    else if (running_) CutRunning(now);
    Enqueue(Request(Request::Kind::Rest));
}

void DesktopCharacter::MoveToXY(int x, int y, bool showFirst) {
    Request request(Request::Kind::Move);
    request.target = QPoint(x, y);
    request.flag = showFirst;
    Enqueue(std::move(request));
}

void DesktopCharacter::SetSoundEffectsOn(bool on) {
    Request request(Request::Kind::Sound);
    request.flag = on;
    Enqueue(std::move(request));
}

int DesktopCharacter::GetLeft() { return window_->x(); }

int DesktopCharacter::GetTop() { return window_->y(); }

void DesktopCharacter::Enqueue(Request request) {
    queue_.push_back(std::move(request));
    Kick();
}

// Requests are started from the clock, never inside the call that made them.
void DesktopCharacter::Kick() {
    const std::int64_t now = services_.time->NowMs();
    if (!alarm_->IsSet() || alarm_->DueAt() > now) alarm_->SetAt(now);
}

std::vector<DesktopCharacter::Step> DesktopCharacter::StepsFor(const Request& request) const {
    std::vector<Step> steps;
    auto showFirst = [&] {
        if (!visible_) steps.push_back({StepKind::Showing, QStringLiteral("Showing")});
    };
    switch (request.kind) {
    case Request::Kind::Show: showFirst(); break;
    case Request::Kind::Hide:
        if (visible_) steps.push_back({StepKind::Hiding, QStringLiteral("Hiding")});
        break;
    case Request::Kind::Play:
        if (figure_.FindAnimation(request.animation)) {
            showFirst();
            steps.push_back({StepKind::Animate, request.animation});
        }
        break;
    case Request::Kind::Speak:
        showFirst();
        steps.push_back({StepKind::Words, {}});
        break;
    case Request::Kind::Think:
        showFirst();
        steps.push_back({StepKind::Animate, QStringLiteral("Think")});
        steps.push_back({StepKind::Thought, QStringLiteral("Think")});
        steps.push_back({StepKind::Animate, QStringLiteral("RestPose")});
        break;
    case Request::Kind::Move:
        if (request.flag) showFirst();
        steps.push_back({StepKind::Glide, {}});
        break;
    case Request::Kind::Sound: steps.push_back({StepKind::Sound, {}}); break;
    case Request::Kind::Rest:
        if (visible_) steps.push_back({StepKind::Animate, QStringLiteral("RestPose")});
        break;
    }
    return steps;
}

// ---------------------------------------------------------------- the clock

void DesktopCharacter::Update() {
    const std::int64_t now = services_.time->NowMs();
    Progress(now);
    UpdateIdle(now);
    Refresh(now);
    Schedule(now);
}

void DesktopCharacter::Progress(std::int64_t now) {
    std::int64_t chain = now;   // when the next step begins: right after the last one ended
    for (int guard = 0; guard < 10000; ++guard) {
        if (!running_) {
            if (queue_.empty()) return;
            Running running;
            running.request = std::move(queue_.front());
            queue_.pop_front();
            running.steps = StepsFor(running.request);
            running.stepStart = chain;
            running_ = std::move(running);
        }
        if (running_->index >= running_->steps.size()) {
            running_.reset();
            continue;
        }
        if (!running_->stepStarted) StartStep(now);
        std::int64_t endAt = now;
        if (!StepDone(now, endAt)) return;
        FinishStep();
        chain = std::min(endAt, now);
        ++running_->index;
        running_->stepStart = chain;
        running_->stepStarted = false;
    }
}

void DesktopCharacter::StartStep(std::int64_t now) {
    Running& r = *running_;
    const Step& step = r.steps[r.index];
    r.stepStarted = true;
    r.animation = step.animation.isEmpty() ? nullptr : figure_.FindAnimation(step.animation);
    r.duration = r.animation ? r.animation->duration : 0;
    const agent::SpeechLine& line = r.request.line;
    switch (step.kind) {
    case StepKind::Showing:
        visible_ = true;
        history_ << QStringLiteral("play Showing");
        // Appear straight into the showing animation, not blended from the last pose.
        shownAnimation_ = r.animation;
        shownHeld_ = false;
        blendStart_ = kNever;
        shownPose_ = agent::PoseAt(figure_, r.animation, 0);
        renderedPose_.clear();
        if (agent::PlatformTakesMasks()) window_->SetBlending(agent::DisplayBlending());
        Refresh(now);
        agent::KeepOffTaskbar(window_.get());
        window_->show();
        break;
    case StepKind::Hiding:
        history_ << QStringLiteral("play Hiding");
        break;
    case StepKind::Animate:
        history_ << QStringLiteral("play ") + step.animation;
        break;
    case StepKind::Words:
        history_ << QStringLiteral("speak ") + line.text;
        balloon_->ShowLine(line.text, BalloonKind::Speech, agent::VisibleLength(line, 1));
        PlaceBalloon();
        r.wordTimes = agent::WordTimes(line, agent::kWordMs, agent::kPageHoldMs,
                                       [this](int chars) { return balloon_->PageShowingFor(chars); });
        r.duration = r.wordTimes.back() + agent::kHoldMs;
        if (services_.voice && services_.voiceOn && services_.voiceOn()) {
            services_.voice->Say(line.text, agent::VoiceVolumeFor(line.volume), line.speed);
            r.voiceStarted = true;
        }
        break;
    case StepKind::Thought:
        history_ << QStringLiteral("think ") + line.text;
        balloon_->ShowLine(line.text, BalloonKind::Thought, line.text.size());
        PlaceBalloon();
        // As long as reading the cloud takes: its words, cut to fit, and the hold.
        r.duration = std::int64_t(agent::CountWords(balloon_->Text())) * agent::kWordMs + agent::kHoldMs;
        break;
    case StepKind::Glide:
        history_ << QStringLiteral("move %1 %2").arg(r.request.target.x()).arg(r.request.target.y());
        r.glideFrom = window_->pos();
        if (visible_) {
            r.duration = agent::kGlideMs;
        } else {
            // Nobody sees a hidden character glide: put it there at once.
            MoveWindow(r.request.target);
        }
        break;
    case StepKind::Sound:
        soundEffectsOn_ = r.request.flag;
        history_ << (r.request.flag ? QStringLiteral("sound on") : QStringLiteral("sound off"));
        break;
    }
}

bool DesktopCharacter::StepDone(std::int64_t now, std::int64_t& endAt) const {
    const Running& r = *running_;
    endAt = r.stepStart + r.duration;
    if (now < endAt) return false;
    if (r.steps[r.index].kind == StepKind::Words && r.voiceStarted && services_.voice->Busy() &&
        now < endAt + agent::kVoiceGraceMs) {
        return false;
    }
    if (r.steps[r.index].kind == StepKind::Words && r.voiceStarted) endAt = std::max(endAt, now);
    return true;
}

void DesktopCharacter::FinishStep() {
    Running& r = *running_;
    switch (r.steps[r.index].kind) {
    case StepKind::Hiding: HideNow(); break;
    case StepKind::Words:
    case StepKind::Thought: balloon_->Close(); break;
    case StepKind::Glide:
        if (visible_) MoveWindow(r.request.target);
        break;
    default: break;
    }
}

// Ends the request being carried out where it stands.
void DesktopCharacter::CutRunning(std::int64_t now) {
    if (!running_) return;
    Running& r = *running_;
    if (r.index < r.steps.size() && r.stepStarted) {
        switch (r.steps[r.index].kind) {
        case StepKind::Hiding: HideNow(); break;
        case StepKind::Words:
        case StepKind::Thought:
            balloon_->Close();
            if (r.voiceStarted) services_.voice->Cancel();
            break;
        default: break;
        }
    }
    running_.reset();
    Refresh(now);
    Kick();
}

// A glide stopped early ends where the character is; its request goes on.
void DesktopCharacter::EndGlide(std::int64_t now) {
    Running& r = *running_;
    Refresh(now);
    r.duration = 0;
    r.stepStart = now;
    r.request.target = window_->pos();
    Kick();
}

void DesktopCharacter::HideNow() {
    visible_ = false;
    balloon_->Close();
    window_->hide();
    idleAnimation_ = nullptr;
    idleDue_ = kNever;
}

// ---------------------------------------------------------------- idling

void DesktopCharacter::UpdateIdle(std::int64_t now) {
    if (running_ || !queue_.empty() || !visible_ || figure_.idles.empty()) {
        idleAnimation_ = nullptr;
        idleDue_ = kNever;
        return;
    }
    if (idleAnimation_) {
        if (now < idleStart_ + idleAnimation_->duration) return;
        idleAnimation_ = nullptr;
        ScheduleIdle(now);
        return;
    }
    if (idleDue_ == kNever) {
        ScheduleIdle(now);
        return;
    }
    if (now < idleDue_) return;
    int total = 0;
    for (const agent::IdleChoice& choice : figure_.idles) total += choice.weight;
    int pick = services_.idleDraw ? std::clamp(services_.idleDraw->Draw(total), 0, total - 1) : 0;
    for (const agent::IdleChoice& choice : figure_.idles) {
        if (pick < choice.weight) {
            idleAnimation_ = figure_.FindAnimation(choice.animation);
            break;
        }
        pick -= choice.weight;
    }
    idleStart_ = now;
    idleDue_ = kNever;
}

void DesktopCharacter::ScheduleIdle(std::int64_t now) {
    const int spread = figure_.idleMaxMs - figure_.idleMinMs + 1;
    const int extra = services_.idleDraw ? std::clamp(services_.idleDraw->Draw(spread), 0, spread - 1) : spread / 2;
    idleDue_ = now + figure_.idleMinMs + extra;
}

// ---------------------------------------------------------------- drawing

DesktopCharacter::Showing DesktopCharacter::DisplayAt(std::int64_t now) const {
    Showing s;
    if (running_ && running_->stepStarted && running_->index < running_->steps.size()) {
        const Running& r = *running_;
        const double elapsed = double(now - r.stepStart);
        switch (r.steps[r.index].kind) {
        case StepKind::Showing:
        case StepKind::Hiding:
        case StepKind::Animate:
            s.animation = r.animation;
            s.t = std::clamp(elapsed, 0.0, double(r.duration));
            s.moving = s.animation && elapsed < r.duration;
            break;
        case StepKind::Words: {
            const Animation* talk = figure_.FindAnimation(QStringLiteral("Speaking"));
            const double talking = double(r.wordTimes.empty() ? 0 : r.wordTimes.back() + agent::kWordMs);
            if (talk && elapsed < talking) {
                s.animation = talk;
                s.t = std::fmod(std::max(0.0, elapsed), double(talk->duration));
                s.moving = true;
            }
            break;
        }
        case StepKind::Thought:
            // Keeps the thinking pose the Think animation ended in.
            s.animation = r.animation;
            s.t = r.animation ? r.animation->duration : 0;
            break;
        case StepKind::Glide: s.moving = true; break;
        case StepKind::Sound: break;
        }
        return s;
    }
    if (idleAnimation_) {
        s.animation = idleAnimation_;
        s.t = std::clamp(double(now - idleStart_), 0.0, double(idleAnimation_->duration));
        s.moving = now - idleStart_ < idleAnimation_->duration;
    }
    return s;
}

void DesktopCharacter::Refresh(std::int64_t now) {
    // Glide first: the window's position is part of what changes.
    if (running_ && running_->stepStarted && running_->steps[running_->index].kind == StepKind::Glide &&
        running_->duration > 0) {
        const Running& r = *running_;
        const double u = Smooth(double(now - r.stepStart) / r.duration);
        const QPoint from = r.glideFrom, to = r.request.target;
        MoveWindow(QPoint(static_cast<int>(std::lround(from.x() + (to.x() - from.x()) * u)),
                          static_cast<int>(std::lround(from.y() + (to.y() - from.y()) * u))));
    }
    if (running_ && running_->stepStarted && running_->steps[running_->index].kind == StepKind::Words) {
        const Running& r = *running_;
        const int words = agent::WordsShownAt(r.wordTimes, now - r.stepStart);
        balloon_->SetVisibleChars(agent::VisibleLength(r.request.line, words));
    }

    const Showing s = DisplayAt(now);
    const bool held = s.animation && !s.moving;
    if (s.animation != shownAnimation_ || held != shownHeld_) {
        if (!(s.animation == shownAnimation_ && held)) {
            blendFrom_ = shownPose_;
            blendStart_ = now;
        }
        shownAnimation_ = s.animation;
        shownHeld_ = held;
    }
    agent::Pose pose = agent::PoseAt(figure_, s.animation, s.t);
    if (blendStart_ != kNever) {
        const double k = double(now - blendStart_) / agent::kBlendMs;
        if (k >= 1) blendStart_ = kNever;
        else pose = agent::BlendPoses(blendFrom_, pose, Smooth(k));
    }
    shownPose_ = pose;
    Draw(pose, s.animation, s.t);
}

// Draws pose into the window's picture, only where it differs from the
// last one drawn.
void DesktopCharacter::Draw(const agent::Pose& pose, const Animation* animation, double t) {
    QImage& canvas = window_->Canvas();
    const QRect whole(QPoint(0, 0), figure_.size);
    const double ratio = window_->devicePixelRatioF();
    const bool particles = animation && agent::HasParticlesAt(*animation, t);
    QRect area;
    if (canvas.isNull() || canvas.devicePixelRatio() != ratio) {
        canvas = QImage(figure_.size * ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        area = whole;
    } else if (particles || renderedParticles_ || renderedPose_.size() != pose.size()) {
        area = whole;
    } else {
        area = agent::ChangedArea(figure_, renderedPose_, pose).toAlignedRect().adjusted(-1, -1, 1, 1) & whole;
        if (area.isEmpty()) return;
        if (2 * area.width() * area.height() > whole.width() * whole.height()) area = whole;
    }
    renderedPose_ = pose;
    renderedParticles_ = particles;
    // Clear the area row by row: zero is transparent in this format.
    const QRect pixels(QPoint(int(area.left() * ratio), int(area.top() * ratio)),
                       QSize(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio))));
    const QRect bounded = pixels & canvas.rect();
    for (int y = bounded.top(); y <= bounded.bottom(); ++y)
        std::memset(canvas.scanLine(y) + bounded.left() * 4, 0, std::size_t(bounded.width()) * 4);
    QPainter painter(&canvas);
    if (area != whole) painter.setClipRect(area);
    agent::PaintFigure(painter, figure_, pose, animation, t);
    painter.end();
    lastRedraw_ = area;
    window_->Changed(area);
}

void DesktopCharacter::Schedule(std::int64_t now) {
    std::int64_t next = kNever;
    const Showing s = DisplayAt(now);
    const bool particles = s.animation && agent::HasParticlesAt(*s.animation, s.t);
    if (s.moving || particles || blendStart_ != kNever)
        next = now + (!running_ && idleAnimation_ ? agent::kIdleFrameMs : agent::kFrameMs);
    if (running_) {
        const Running& r = *running_;
        if (!r.stepStarted) {
            next = now;
        } else {
            std::int64_t end = r.stepStart + r.duration;
            if (end <= now) end = now + 100;   // waiting for the voice to finish
            next = EarliestOf(next, end);
            if (r.steps[r.index].kind == StepKind::Words) {
                const std::size_t word = static_cast<std::size_t>(agent::WordsShownAt(r.wordTimes, now - r.stepStart));
                if (word < r.wordTimes.size()) next = EarliestOf(next, r.stepStart + r.wordTimes[word]);
            }
        }
    } else if (!queue_.empty()) {
        next = now;
    }
    if (idleAnimation_) next = EarliestOf(next, idleStart_ + idleAnimation_->duration);
    if (idleDue_ != kNever) next = EarliestOf(next, idleDue_);
    if (next == kNever) alarm_->Cancel();
    else alarm_->SetAt(std::max(next, now));
}

void DesktopCharacter::MoveWindow(QPoint topLeft) {
    if (window_->pos() == topLeft) return;
    window_->move(topLeft);
    PlaceBalloon();
    Post(&AgentEvents::AgentMoved);
}

void DesktopCharacter::PlaceBalloon() {
    if (!balloon_->HasLine()) return;
    const QRect frame(window_->pos(), figure_.size);
    balloon_->PlaceBeside(frame, window_->pos() + figure_.balloonAnchor.toPoint());
}

// ---------------------------------------------------------------- the mouse

void DesktopCharacter::OnPress(Qt::MouseButton button, QPoint global) {
    if (pressed_ || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    pressed_ = true;
    dragging_ = false;
    menuOpened_ = false;
    pressGlobal_ = global;
    pressWindow_ = window_->pos();
    holdAlarm_->SetAt(services_.time->NowMs() + agent::kMenuHoldMs);
}

void DesktopCharacter::OnMove(QPoint global) {
    if (!pressed_) return;
    if (!dragging_ && (global - pressGlobal_).manhattanLength() > agent::kDragThreshold) {
        dragging_ = true;
        holdAlarm_->Cancel();
        if (running_ && running_->stepStarted && running_->steps[running_->index].kind == StepKind::Glide)
            EndGlide(services_.time->NowMs());
    }
    // The point of the figure that was pressed stays under the pointer, as
    // far as the screen's edge lets the figure go.
    if (dragging_)
        MoveWindow(agent::KeepHalfOnScreen(pressWindow_ + (global - pressGlobal_), figure_.size,
                                           agent::ScreenAreaAt(global)));
}

void DesktopCharacter::OnRelease(QPoint global) {
    if (!pressed_) return;
    OnMove(global);
    pressed_ = false;
    holdAlarm_->Cancel();
    if (dragging_) Post(&AgentEvents::AgentDragCompleted);
    else if (!menuOpened_) Post(&AgentEvents::AgentClicked);
    dragging_ = false;
}

void DesktopCharacter::OpenMenu(QPoint global) {
    if (!pressed_ || dragging_) return;
    // The menu takes the mouse; the release will not come back to us.
    pressed_ = false;
    menuOpened_ = true;
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        QAction* voice = menu_->addAction(QString::fromUtf8("Mów na głos"));
        voice->setCheckable(true);
        connect(voice, &QAction::toggled, this, [this](bool on) {
            if (services_.setVoiceOn) services_.setVoiceOn(on);
            if (!on && services_.voice) services_.voice->Cancel();
        });
        QAction* mild = menu_->addAction(QString::fromUtf8("Bez przekleństw"));
        mild->setCheckable(true);
        connect(mild, &QAction::toggled, this, [this](bool on) {
            if (services_.setNoSwearing) services_.setNoSwearing(on);
        });
        QAction* knowledge = menu_->addAction(QString::fromUtf8("Co wiem"));
        // Opened from the event loop, once the menu has closed.
        connect(knowledge, &QAction::triggered, this, [this] {
            if (services_.showKnowledge) QMetaObject::invokeMethod(this, services_.showKnowledge, Qt::QueuedConnection);
        });
    }
    // The settings may have changed elsewhere (another character's menu).
    const QList<QAction*> items = menu_->actions();
    const bool states[] = {services_.voiceOn && services_.voiceOn(), services_.noSwearing && services_.noSwearing()};
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker quiet(items[i]);
        items[i]->setChecked(states[i]);
    }
    // Off the pointer, so letting go of the button does not pick an item.
    menu_->popup(global + QPoint(8, 8));
}

void DesktopCharacter::Post(void (AgentEvents::*event)()) {
    if (services_.events == nullptr) return;
    AgentEvents* events = services_.events;
    QMetaObject::invokeMethod(this, [events, event] { (events->*event)(); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------- looking in

QString DesktopCharacter::CurrentAnimation() const {
    const Showing s = DisplayAt(services_.time->NowMs());
    return s.animation ? s.animation->name : QString();
}

int DesktopCharacter::QueuedRequests() const { return static_cast<int>(queue_.size()); }

bool DesktopCharacter::Busy() const { return running_.has_value(); }

bool DesktopCharacter::IsShown() const { return visible_; }

QString DesktopCharacter::BalloonText() const { return balloon_->VisibleText(); }

bool DesktopCharacter::BalloonIsThought() const {
    return balloon_->HasLine() && balloon_->Kind() == BalloonKind::Thought;
}

QImage DesktopCharacter::RenderFrame() const { return window_->Frame(); }

QImage DesktopCharacter::RenderAnimationFrame(const QString& name, int ms) const {
    return agent::RenderAnimationFrame(figure_, figure_.FindAnimation(name), ms);
}

QStringList DesktopCharacter::AnimationNames() const {
    QStringList names;
    for (const Animation& animation : figure_.animations) names << animation.name;
    return names;
}

QWidget* DesktopCharacter::FigureWindow() const { return window_.get(); }

}  // namespace velmor
