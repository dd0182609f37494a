// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "gui_fakes.h"

#include <stdlib.h>
#include <unistd.h>

#include <QMetaObject>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmor::guitest {
namespace fs = std::filesystem;

// Lets tests run the real window with no real agent, pauses or blocking boxes. WindowBot copies a
// fixture into a temporary folder, points the ports at its own members, builds the window on them
// and, unless told otherwise, starts it. Requests collect in the Recorder, and errors and turn
// starts note how many it held at that moment, which lets a test check their order. The ports
// refer to the WindowBot itself, so it must live as long as they are used.
WorkFolder::WorkFolder(const std::string& fixture, const std::vector<std::string>& characterFiles) {
    char pattern[] = "/tmp/velmor-gui-work-XXXXXX";
    // mkdtemp writes the final name over the X's, so pattern has to be a writable array.
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    // The fixture has to be flat: copy_file throws on a subfolder.
    for (const auto& entry : fs::directory_iterator(fs::path(VELMOR_FIXTURES) / fixture))
        fs::copy_file(entry.path(), fs::path(path_) / entry.path().filename());
    for (const std::string& name : characterFiles) std::ofstream(fs::path(path_) / name) << "character\n";
}

WorkFolder::~WorkFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string WorkFolder::File(const std::string& name) const { return (fs::path(path_) / name).string(); }

std::string WorkFolder::Read(const std::string& name) const {
    // Binary keeps CR LF as stored. A missing file gives an empty string, not an error.
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void WorkFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
}

std::string WorkFolder::Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

namespace {
// Folds only ASCII A to Z, whatever the locale, so "Robby" and "robby" are one key and other bytes
// stay as they are.
std::string Folded(std::string_view id) {
    std::string key(id);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}
}  // namespace

void FakeAgent::Load(std::string_view id, std::string_view file) {
    // A missing file is passed over silently; Find then returns null for that id.
    if (!fs::exists(fs::path(folder) / std::string(file))) return;
    // Loading an id again replaces its character, and pointers to the earlier one dangle.
    loaded[Folded(id)] = std::make_unique<FakeCharacter>();
}

Character* FakeAgent::Find(std::string_view id) { return Loaded(Folded(id)); }

FakeCharacter* FakeAgent::Loaded(const std::string& id) {
    const auto found = loaded.find(Folded(id));
    return found == loaded.end() ? nullptr : found->second.get();
}

std::vector<Text> Recorder::Take() {
    // With 5 lines recorded and 3 taken, this returns the last 2; a second call straight after
    // returns none.
    std::vector<Text> since(lines.begin() + static_cast<long>(taken), lines.end());
    taken = lines.size();
    return since;
}

void RecordingWaits::Wait(int ms) {
    waits.push_back(ms);
    if (during) during(ms);
}

void RecordingDialogs::ShowError(QWidget*, const QString& text) {
    errors.push_back(text);
    // Kept in step with errors: the same index belongs to the same box.
    requestsAtError.push_back(recorder != nullptr ? recorder->lines.size() : 0);
}

bool RecordingDialogs::AskYesNo(QWidget*, const QString& text, const QString& yes, const QString& no) {
    questions.push_back(text);
    buttons.push_back(yes + QStringLiteral(" / ") + no);
    return answer;
}

void RecordingDialogs::ShowText(QWidget*, const QString& title, const QString& text) {
    texts.push_back(title + QStringLiteral(": ") + text);
}

void RecordingDialogs::ShowMessage(QWidget*, const QString& text) {
    messages.push_back(text);
    // Runs after the text is recorded, so the callback already sees this message.
    if (duringMessage) duringMessage();
}

WindowBot::WindowBot(std::vector<std::uint64_t> draws, bool start, const std::string& fixture, QScreen* screen)
    : folder(fixture), random(std::move(draws)) {
    dialogs.recorder = &recorder;
    agent.folder = folder.Path();
    gui::WindowPorts ports{random, agent, waits, dialogs, &recorder};
    ports.folder = folder.Path();
    ports.figureSize = [](Character&) { return kFigureSize; };
    ports.turnBegins = [this] { requestsAtTurnStart.push_back(recorder.lines.size()); };
    ports.openCharacterMenu = [this](QPoint global) { menuAsked.push_back(global); };
    window = std::make_unique<gui::TFMain>(std::move(ports));
    if (screen != nullptr) window->setScreen(screen);
    // Without start, a test can still change the folder before it calls Start itself.
    if (start) started = window->Start();
}

void WindowBot::Type(const QString& text) {
    // One key event per character: keyClicks cannot type Polish letters.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w().Pisz, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void WindowBot::Press(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(w().Pisz, static_cast<Qt::Key>(key), modifiers);
}

// Called by name because timeout is a private signal; on the same thread the handlers have run
// when this returns, without waiting for the timer.
void WindowBot::FireIdle() { QMetaObject::invokeMethod(w().TIdle, "timeout"); }

}  // namespace velmor::guitest
