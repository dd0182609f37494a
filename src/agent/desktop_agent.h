// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The desktop agent: loads characters from our character files and hosts
// each in its own window. Implements the system's Agent port and tells the
// user's clicks, drags and moves to the front end's AgentEvents.
//
// A file that cannot be found or is not a valid character leaves nothing
// under its id, as the port asks; the agent says so through loadFailed, so
// that the user is not left with an invisible character.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "agent/desktop_character.h"
#include "ports/agent_time.h"
#include "ports/agent_events.h"
#include "ports/character.h"
#include "ports/random.h"

namespace velmor {

namespace agent {
class Voice;
}  // namespace agent

struct DesktopAgentSetup {
    QStringList charactersFolders;        // where character files are looked for, in order (CharacterFileCandidates)
    Random* random = nullptr;             // picks among "|" alternatives; none: always the first
    Random* idleRandom = nullptr;         // idle gestures; none: a generator of the agent's own
    std::unique_ptr<AgentTime> time;      // empty: real time on the event loop
    std::unique_ptr<agent::Voice> voice;  // empty: espeak-ng's Polish voice
};

class DesktopAgent final : public QObject, public Agent {
    Q_OBJECT

public:
    DesktopAgent(QStringList charactersFolders, Random& random, QObject* parent = nullptr);
    explicit DesktopAgent(DesktopAgentSetup setup, QObject* parent = nullptr);
    ~DesktopAgent() override;

    void Connect() override;
    void Load(std::string_view id, std::string_view file) override;
    // Begins looking up, reading and test-drawing file on a worker, beside
    // what the front end builds meanwhile: the next Load of that file takes
    // the result, and tells what it would have told (loadFailed) there.
    void Prepare(std::string_view file);
    // The next Load of asked loads instead in its place, under the id asked
    // for: the character the user chose last time comes in at the start.
    void LoadInsteadOnce(std::string asked, std::string instead);
    Character* Find(std::string_view id) override;
    void UnloadAll() override;

    DesktopCharacter* FindCharacter(std::string_view id) const;

    // Who hears the user's clicks, drags and moves (none: nobody); the
    // characters loaded before and after alike.
    void SetEvents(AgentEvents* events) { events_.target = events; }
    // The window the characters stand in front of, loaded before and after
    // alike (none: nothing to keep them above).
    void SetOwnerWindow(QWidget* owner);
    // A new turn begins: every character drops what it has still to say and
    // act out from the turns before (DesktopCharacter::CutShortActing).
    void CutShortActing();
    // Puts every shown character back in front.
    void RaiseCharacters();
    // The character's menu from the keyboard or the window: beside the
    // character in sight, or at fallback (global) when none is.
    void OpenMenu(QPoint fallback);
    // The menu that opened with no character in sight; nullptr before.
    QMenu* OwnMenu() const { return ownMenu_ ? ownMenu_->Menu() : nullptr; }

    // Speaking lines aloud; off until the user turns it on (the character's
    // menu) or the front end restores the user's choice.
    bool VoiceOn() const { return voiceOn_; }
    void SetVoiceOn(bool on);
    // "Bez przekleństw" in the character's menu: only kept and announced here;
    // the front end passes it on to the conversation.
    bool NoSwearing() const { return noSwearing_; }
    void SetNoSwearing(bool on);

signals:
    void voiceOnChanged(bool on);
    void noSwearingChanged(bool on);
    // "Co wiem" in a character's menu: the user asks to see what the bot learned.
    void knowledgeRequested();
    // "Pomoc" and "O programie" in the menu.
    void helpRequested();
    void aboutRequested();
    // A character could not be loaded; message names the file and, when it
    // was not found, every place looked in.
    void loadFailed(const QString& message);

private:
    // Lent to every character, so that the front end can be set or changed
    // after the characters are loaded.
    struct Events final : AgentEvents {
        void AgentClicked() override {
            if (target != nullptr) target->AgentClicked();
        }
        void AgentDragCompleted() override {
            if (target != nullptr) target->AgentDragCompleted();
        }
        void AgentMoved() override {
            if (target != nullptr) target->AgentMoved();
        }
        AgentEvents* target = nullptr;
    };

    // A character file looked up and read: the figure, or what Load tells.
    struct Lookup {
        std::optional<agent::Figure> figure;
        QString problem;  // empty when there is nothing to tell
    };
    agent::AgentServices Services();
    static Lookup LookUp(const QStringList& charactersFolders, std::string_view file);

    std::unique_ptr<AgentTime> time_;
    std::unique_ptr<agent::Voice> voice_;
    QStringList charactersFolders_;
    Random* random_;
    Random* idleRandom_;
    std::unique_ptr<Random> ownIdleRandom_;
    Events events_;
    QPointer<QWidget> owner_;
    agent::AgentServices ownServices_;
    std::unique_ptr<agent::CharacterMenu> ownMenu_;
    bool voiceOn_ = false;
    bool noSwearing_ = false;
    std::vector<std::pair<std::string, std::unique_ptr<DesktopCharacter>>> characters_;
    // Last, so that a lookup still under way ends before anything else goes.
    std::string insteadAsked_;
    std::string instead_;
    std::string preparedFile_;
    std::future<Lookup> prepared_;
};

}  // namespace velmor
