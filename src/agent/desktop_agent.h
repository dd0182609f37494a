// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The desktop agent: loads characters from our character files and hosts
// each in its own window. Implements the system's Agent port; the window
// front end connects to its signals for the user's clicks and drags.
//
// A file that cannot be found or is not a valid character leaves nothing
// under its id, as the port asks; the agent says so through loadFailed, so
// that the user is not left with an invisible character.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "agent/desktop_character.h"
#include "character/character.h"

namespace velmor {

namespace agent {
class AgentTime;
class Voice;
}  // namespace agent

struct DesktopAgentSetup {
    QStringList charactersFolders;            // where character files are looked for, in order (CharacterFileCandidates)
    std::function<int(int)> random;           // picks among "|" alternatives: uniform in [0, n)
    std::function<int(int)> idleRandom;       // idle gestures; empty: a generator of the agent's own
    std::unique_ptr<agent::AgentTime> time;   // empty: real time on the event loop
    std::unique_ptr<agent::Voice> voice;      // empty: espeak-ng's Polish voice
};

class DesktopAgent final : public QObject, public Agent {
    Q_OBJECT

public:
    DesktopAgent(QStringList charactersFolders, std::function<int(int)> random, QObject* parent = nullptr);
    explicit DesktopAgent(DesktopAgentSetup setup, QObject* parent = nullptr);
    ~DesktopAgent() override;

    void Connect() override;
    void Load(std::string_view id, std::string_view file) override;
    Character* Find(std::string_view id) override;
    void UnloadAll() override;

    DesktopCharacter* FindCharacter(std::string_view id) const;

    // Speaking lines aloud; off until the user turns it on (the character's
    // menu) or the front end restores the user's choice.
    bool VoiceOn() const { return voiceOn_; }
    void SetVoiceOn(bool on);
    // "Bez przekleństw" in the character's menu: only kept and announced here;
    // the front end passes it on to the conversation.
    bool NoSwearing() const { return noSwearing_; }
    void SetNoSwearing(bool on);

    agent::AgentTime& Time() const { return *time_; }

signals:
    void clicked();         // either button on a figure, without dragging it
    void dragCompleted();   // the user dragged a figure and let go
    void moved();           // a figure's window changed position (glides and drags)
    void voiceOnChanged(bool on);
    void noSwearingChanged(bool on);
    // "Co wiem" in a character's menu: the user asks to see what the bot learned.
    void knowledgeRequested();
    // A character could not be loaded; message names the file and, when it
    // was not found, every place looked in.
    void loadFailed(const QString& message);

private:
    std::unique_ptr<agent::AgentTime> time_;
    std::unique_ptr<agent::Voice> voice_;
    QStringList charactersFolders_;
    std::function<int(int)> random_;
    std::function<int(int)> idleRandom_;
    bool voiceOn_ = false;
    bool noSwearing_ = false;
    std::vector<std::pair<std::string, std::unique_ptr<DesktopCharacter>>> characters_;
};

}  // namespace velmor
