// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// One character on the desktop: the window adapter of a request timeline.
// It draws what the timeline shows, in its window and balloon, and carries
// out the timeline's effects; the mouse and the menu are its own. Every
// request returns at once; the work happens on the agent's clock. The user's clicks, drags and moves
// are told to the agent's events from the event loop, never inside a
// request call.
//
// Does not load files or know other characters (DesktopAgent does).
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

#include "agent/agent_services.h"
#include "agent/character_file.h"
#include "agent/character_menu.h"
#include "agent/figure_painter.h"
#include "agent/request_timeline.h"
#include "agent/speech_text.h"
#include "ports/agent_events.h"
#include "ports/agent_time.h"
#include "ports/character.h"
#include "ports/random.h"

class QMenu;
class QWidget;

namespace velmor {

namespace agent {
class BalloonWindow;
class CharacterWindow;
class Voice;

// Drawing and the mouse, in ms and px (the timeline's pacing is in request_timeline.h).
inline constexpr int kFrameMs = 20;
inline constexpr int kIdleFrameMs = 33;   // idle gestures are gentle: 30 frames a second do
inline constexpr int kBlendMs = 180;      // from one animation's pose into the next
inline constexpr int kMenuHoldMs = 600;   // holding a button this long opens the menu
inline constexpr int kDragThreshold = 4;  // px of movement that make a press a drag
}  // namespace agent

class DesktopCharacter final : public QObject, public Character, private agent::TimelineScreen {
    Q_OBJECT

public:
    DesktopCharacter(agent::Figure figure, agent::AgentServices services, QObject* parent = nullptr);
    ~DesktopCharacter() override;

    void Show() override;
    void Hide() override;
    void Play(std::string_view animation) override;
    void Speak(std::string_view text) override;
    void Think(std::string_view text) override;
    void Stop() override;
    // The user has sent a new line: what is still to be said and acted out
    // from before is dropped (RequestTimeline::CutShortActing), so the
    // balloon keeps up.
    void CutShortActing();
    void MoveToXY(int x, int y, bool showFirst) override;
    void SetSoundEffectsOn(bool on) override;
    int GetLeft() override;
    int GetTop() override;

    // What it is doing, for tests and tools.
    QString CurrentAnimation() const;  // what the figure plays now; empty at rest
    int QueuedRequests() const;        // waiting, not counting the one being carried out
    bool Busy() const;                 // a request is being carried out
    bool IsShown() const;              // as of the requests carried out so far
    bool SoundEffectsOn() const { return timeline_.SoundOn(); }
    QString BalloonText() const;  // the words shown so far; empty without a balloon
    bool BalloonIsThought() const;
    // Every step carried out, in order: "play Wave", "speak Cześć", "think …",
    // "move 10 20", "sound on"; the showing and hiding animations are plays too.
    const QStringList& History() const { return history_; }

    QImage RenderFrame() const;                            // the figure as it is shown now
    QRect LastRedrawnArea() const { return lastRedraw_; }  // of the window, by the last frame
    QImage RenderAnimationFrame(const QString& name, int ms) const;
    QStringList AnimationNames() const;
    const agent::Figure& figure() const { return figure_; }
    QWidget* FigureWindow() const;
    agent::BalloonWindow* Balloon() const { return balloon_.get(); }
    QMenu* Menu() const { return menu_.Menu(); }
    // Opens the character's menu beside the figure (the window's menu key).
    void OpenMenuFromKeyboard();
    // Puts the figure and its balloon back above every other window (the
    // owner's window manager, or no manager at all, may have covered them).
    void Raise();

private:
    // What the figure shows at now: the animation (or none) and its time.
    struct Showing {
        const agent::Animation* animation = nullptr;
        double t = 0;
        bool moving = false;  // changes from frame to frame
    };

    void Enqueue(agent::TimelineRequest request);
    void EnqueueLine(agent::TimelineRequest::Kind kind, std::string_view text);
    void Kick();
    void Update();
    void EndGlide(std::int64_t now);
    void Refresh(std::int64_t now);
    void Schedule(std::int64_t now);
    Showing DisplayAt(std::int64_t now) const;
    void Draw(const agent::Pose& pose, const agent::Animation* animation, double t);
    void MoveWindow(QPoint topLeft);
    void PlaceBalloon();

    // What the timeline asks of its screen.
    void StepBegins(const agent::TimelineStep& step, const agent::TimelineRequest& request, int animation,
                    std::int64_t now) override;
    void HideFigure() override;
    void CloseBalloon() override;
    int BalloonPageFor(int chars) override;
    int CloudWords() override;
    bool StartVoice(const agent::TimelineRequest& request) override;
    bool VoiceBusy() override;
    void CancelVoice() override;
    agent::Point WindowPosition() override;
    void PutWindow(agent::Point topLeft) override;

    void OnPress(Qt::MouseButton button, QPoint global);
    void OnMove(QPoint global);
    void OnRelease(QPoint global);
    void OpenMenu(QPoint global);
    void Post(void (AgentEvents::*event)());

    agent::Figure figure_;
    agent::AgentServices services_;
    std::unique_ptr<agent::CharacterWindow> window_;
    std::unique_ptr<agent::BalloonWindow> balloon_;
    std::unique_ptr<AgentAlarm> alarm_;
    std::unique_ptr<AgentAlarm> holdAlarm_;
    agent::CharacterMenu menu_{services_};
    agent::RequestTimeline timeline_;
    QStringList history_;

    const agent::Animation* shownAnimation_ = nullptr;  // last frame's, for blending
    bool shownHeld_ = false;
    agent::Pose shownPose_;
    agent::Pose blendFrom_;
    std::int64_t blendStart_ = -1;
    agent::Pose renderedPose_;
    bool renderedParticles_ = false;
    QRect lastRedraw_;

    bool pressed_ = false;
    bool dragging_ = false;
    bool menuOpened_ = false;
    QPoint pressGlobal_;
    QPoint pressWindow_;
};

}  // namespace velmor
