// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// An agent on manual time with a recording voice and scripted draws, and
// the shipped characters, for the agent's tests.
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "agent/agent_time.h"
#include "agent/desktop_agent.h"
#include "agent/voice.h"
#include "character/characters.h"
#include "ports/agent_events.h"
#include "ports/random.h"
#include "text/utf8.h"

namespace velmor::testing {

// The shipped character files, from the one list of the characters (each
// names a string literal, so each ends in a NUL).
inline const std::vector<const char*> kCharacterFiles = [] {
    std::vector<const char*> files;
    for (const CharacterChoice& choice : kCharacterChoices) files.push_back(choice.file.data());
    return files;
}();

inline QString ShippedFolder() { return QStringLiteral(VELMOR_SHIPPED_CHARACTERS); }

// Windows-1250 bytes for a UTF-8 literal, as the engine would pass them.
inline std::string Cp1250(const char* utf8) { return FromUtf8(utf8); }

class RecordingVoice final : public agent::Voice {
public:
    struct Said {
        QString text;
        int volume;
    };
    void Say(const QString& text, int volume, int) override { said.push_back({text, volume}); }
    void Cancel() override {
        ++cancels;
        busy = false;
    }
    bool Busy() const override { return busy; }
    bool Available() const override { return available; }

    std::vector<Said> said;
    int cancels = 0;
    bool busy = false;
    bool available = true;
};

// Gives the queued values as they are (not reduced to the range) and
// records every range asked for; 0 once the values are used up.
class HarnessRandom final : public Random {
public:
    int Draw(int n) override {
        ranges.push_back(n);
        if (draws.empty()) return 0;
        const int v = draws.front();
        draws.pop_front();
        return v;
    }
    std::deque<int> draws;
    std::vector<int> ranges;
};

// Always the last of the range: idle gestures wait as long as a figure allows.
class LastOfRange final : public Random {
public:
    int Draw(int n) override { return n - 1; }
};

class CountingEvents final : public AgentEvents {
public:
    void AgentClicked() override { ++clicks; }
    void AgentDragCompleted() override { ++drags; }
    void AgentMoved() override { ++moves; }
    int clicks = 0;
    int drags = 0;
    int moves = 0;
};

// How often one event was heard since the count began.
class EventCount {
public:
    explicit EventCount(const int& counter) : counter_(counter), start_(counter) {}
    int count() const { return counter_ - start_; }

private:
    const int& counter_;
    int start_;
};

class AgentHarness {
public:
    // folders: where character files are looked for, in order.
    explicit AgentHarness(QStringList folders = {ShippedFolder()}) {
        auto time = std::make_unique<agent::ManualAgentTime>();
        auto voice = std::make_unique<RecordingVoice>();
        time_ = time.get();
        voice_ = voice.get();
        DesktopAgentSetup setup;
        setup.charactersFolders = std::move(folders);
        setup.random = &random;
        // Idle gestures wait as long as a figure allows, so only tests that wait for them see them.
        setup.idleRandom = &idleRandom_;
        setup.time = std::move(time);
        setup.voice = std::move(voice);
        agent = std::make_unique<DesktopAgent>(std::move(setup));
        agent->SetEvents(&events);
    }

    DesktopCharacter* LoadShipped(const std::string& id = "Velmor", const std::string& file = "velmor.acs") {
        agent->Load(id, file);
        return agent->FindCharacter(id);
    }

    void Run(std::int64_t ms) { time_->Advance(ms); }

    // Steps the clock until character has nothing to do; the time it took.
    std::int64_t RunUntilDone(DesktopCharacter* character, std::int64_t limit = 60000) {
        const std::int64_t start = time_->NowMs();
        time_->Advance(0);
        while ((character->Busy() || character->QueuedRequests() > 0) && time_->NowMs() - start < limit)
            time_->Advance(10);
        return time_->NowMs() - start;
    }

    static void DeliverEvents() { QCoreApplication::processEvents(); }

    agent::ManualAgentTime& time() { return *time_; }
    RecordingVoice& voice() { return *voice_; }

    HarnessRandom random;  // the "|" alternatives' draws
    CountingEvents events;

private:
    LastOfRange idleRandom_;

public:
    std::unique_ptr<DesktopAgent> agent;

private:
    agent::ManualAgentTime* time_;
    RecordingVoice* voice_;
};

}  // namespace velmor::testing
