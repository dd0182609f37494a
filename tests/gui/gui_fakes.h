// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Test ports for the window: a recording agent, waits that record and return
// at once, boxes that record instead of blocking, and a working copy of a
// fixture knowledge folder.
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/dialogs.h"
#include "app/gui/tfmain.h"
#include "language/random.h"
#include "ports/character.h"
#include "ports/request_observer.h"
#include "ports/waits.h"

class QScreen;

namespace velmor::guitest {

class WorkFolder {
public:
    // Copies tests/fixtures/<fixture> and adds the character files named.
    explicit WorkFolder(const std::string& fixture = "basic",
                        const std::vector<std::string>& characterFiles = {"velmor.acs", "robby.acs"});
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& Path() const { return path_; }
    // name: a file of this folder.
    std::string File(const std::string& name) const;
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;
    // Lines with CR LF after each, as the knowledge files are written.
    static std::string Lines(const std::vector<std::string>& lines);

private:
    std::string path_;
};

class FakeCharacter final : public Character {
public:
    void Show() override {}
    void Hide() override {}
    void Play(std::string_view) override {}
    void Speak(std::string_view) override { ++speeches; }
    void Think(std::string_view) override {}
    void Stop() override {}
    void MoveToXY(int x, int y, bool) override {
        left = x;
        top = y;
    }
    void SetSoundEffectsOn(bool) override {}
    int GetLeft() override { return left; }
    int GetTop() override { return top; }

    int left = 0;
    int top = 0;
    int speeches = 0;
};

// Loads a character when its file is in folder.
class FakeAgent final : public Agent {
public:
    void Connect() override {}
    void Load(std::string_view id, std::string_view file) override;
    Character* Find(std::string_view id) override;
    void UnloadAll() override { loaded.clear(); }
    FakeCharacter* Loaded(const std::string& id);

    std::map<std::string, std::unique_ptr<FakeCharacter>> loaded;
    std::string folder;
};

class Recorder final : public RequestObserver {
public:
    void Request(const Text& line) override { lines.push_back(line); }
    // The lines since the last call.
    std::vector<Text> Take();

    std::vector<Text> lines;
    std::size_t taken = 0;
};

class RecordingWaits final : public Waits {
public:
    void Wait(int ms) override;
    std::vector<int> waits;
    // Runs inside each pause, standing in for what happens meanwhile.
    std::function<void(int ms)> during;
};

class RecordingDialogs final : public gui::Dialogs {
public:
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& text, const QString& yes, const QString& no) override;
    void ShowText(QWidget* parent, const QString& title, const QString& text) override;
    std::vector<QString> errors;
    // Each window of text as "title: text".
    std::vector<QString> texts;
    // Each question's buttons, as "yes / no".
    std::vector<QString> buttons;
    std::vector<QString> questions;
    bool answer = false;  // what every question is answered
    std::vector<QString> messages;
    // How many requests the recorder had seen when each error was shown.
    std::vector<std::size_t> requestsAtError;
    Recorder* recorder = nullptr;
    // Runs while a message is open, standing in for the box's own event loop.
    std::function<void()> duringMessage;
};

// The size the window's placement takes every character's picture to have
// (that of the shipped ones).
inline constexpr QSize kFigureSize(200, 212);

struct WindowBot {
    // screen: the one the window opens on (the first one when null).
    explicit WindowBot(std::vector<std::uint64_t> draws = {}, bool start = true, const std::string& fixture = "basic",
                       QScreen* screen = nullptr);

    void Type(const QString& text);
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Send(const QString& text) {
        Type(text);
        Press(Qt::Key_Return);
    }
    std::vector<Text> Log() const { return window->session().controls().LogLines(); }
    const gui::FormWidgets& w() const { return window->widgets(); }
    void FireIdle();

    WorkFolder folder;
    ScriptedRandom random;
    FakeAgent agent;
    RecordingWaits waits;
    Recorder recorder;
    RecordingDialogs dialogs;
    std::unique_ptr<gui::TFMain> window;
    bool started = false;
    // How many requests the recorder had seen as each turn began.
    std::vector<std::size_t> requestsAtTurnStart;
    // Where the character's menu was asked for, each time.
    std::vector<QPoint> menuAsked;
};

}  // namespace velmor::guitest
