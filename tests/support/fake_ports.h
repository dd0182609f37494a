// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Recording stand-ins for the front end's ports, so a whole conversation can
// be driven and compared: the log, every request to the character (with the
// waits), and exactly which random draws were asked for.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "character/null_character.h"
#include "character/stage.h"
#include "language/random.h"
#include "ports/character.h"
#include "ports/controls.h"
#include "ports/random.h"
#include "ports/request_observer.h"
#include "ports/waits.h"
#include "text/case_fold.h"

namespace velmor::testing {

class FakeControls final : public Controls {
public:
    void AppendLog(const Text& line) override { log.push_back(line); }
    std::vector<Text> LogLines() const override { return log; }
    void ClearInput() override { ++inputClears; }
    bool LearnChecked() const override { return learn; }
    bool RandomQuestionsChecked() const override { return randomQuestions; }
    bool ChainSteppingChecked() const override { return chainStepping; }
    bool NoSwearingChosen() const override { return noSwearing; }
    void RestartIdleTimer() override { ++idleRestarts; }
    void ShowMessage(const Text& text) override { messages.push_back(text); }

    std::vector<Text> log;
    std::vector<Text> messages;
    int inputClears = 0;
    int idleRestarts = 0;
    bool learn = true;
    bool randomQuestions = true;
    bool chainStepping = true;
    bool noSwearing = false;
};

class RecordingWaits final : public Waits {
public:
    void Wait(int ms) override { waits.push_back(ms); }
    std::vector<int> waits;
};

class Recorder final : public RequestObserver {
public:
    void Request(const Text& line) override { lines.push_back(line); }
    std::vector<Text> Take() {
        std::vector<Text> out;
        out.swap(lines);
        return out;
    }
    std::vector<Text> lines;
};

// Loads any file except those listed as missing.
class FakeAgent final : public Agent {
public:
    void Connect() override {}
    void Load(std::string_view id, std::string_view file) override {
        for (const std::string& m : missing) {
            if (m == file) return;
        }
        characters[FoldCaseText(id)] = std::make_unique<NullCharacter>();
    }
    Character* Find(std::string_view id) override {
        const auto it = characters.find(FoldCaseText(id));
        return it == characters.end() ? nullptr : it->second.get();
    }
    void UnloadAll() override { characters.clear(); }
    std::vector<std::string> missing;
    std::map<std::string, std::unique_ptr<NullCharacter>> characters;
};

// Draws given turn by turn; records every range asked for.
class QueuedRandom final : public Random {
public:
    int Draw(int n) override {
        ranges.push_back(n);
        if (values.empty()) return 0;
        const std::uint64_t v = values.front();
        values.pop_front();
        return static_cast<int>(v % static_cast<std::uint64_t>(n));
    }
    void Push(std::initializer_list<std::uint64_t> draws) { values.insert(values.end(), draws); }
    std::vector<int> TakeRanges() {
        std::vector<int> out;
        out.swap(ranges);
        return out;
    }
    std::deque<std::uint64_t> values;
    std::vector<int> ranges;
};

// A stage over a fake agent, recording every request and wait.
struct StageRig {
    FakeAgent agent;
    RecordingWaits waits;
    Recorder recorder;
    FakeControls controls;
    AgentStage stage{agent, waits, &recorder};
};

}  // namespace velmor::testing
