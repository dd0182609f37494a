// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "character/stage.h"

namespace velmor {

Stage::Stage(Agent& agent, Waits& waits, RequestObserver* observer)
    : agent_(agent), waits_(waits), observer_(observer) {}

void Stage::Tell(const Text& line) {
    if (observer_ != nullptr) observer_->Request(line);
}

void Stage::Connect() {
    Tell("Connect");
    agent_.Connect();
}

void Stage::Load(std::string_view id, std::string_view file) {
    Tell("Load " + Text(id) + " " + Text(file));
    agent_.Load(id, file);
}

void Stage::UnloadAll() {
    Tell("UnloadAll");
    current_ = nullptr;
    agent_.UnloadAll();
}

void Stage::UseCharacter(std::string_view id) {
    current_ = agent_.Find(id);
}

void Stage::Wait(int ms) {
    Tell("Wait " + std::to_string(ms));
    waits_.Wait(ms);
}

void Stage::Dialog(const Text& text) {
    Tell("Dialog " + text);
}

void Stage::Show() {
    Tell("Show");
    if (current_ != nullptr) current_->Show();
}

void Stage::Hide() {
    Tell("Hide");
    if (current_ != nullptr) current_->Hide();
}

void Stage::Play(std::string_view animation) {
    Tell("Play " + Text(animation));
    if (current_ != nullptr) current_->Play(animation);
}

void Stage::Speak(std::string_view text) {
    Tell("Speak " + Text(text));
    if (current_ != nullptr) current_->Speak(text);
}

void Stage::Think(std::string_view text) {
    Tell("Think " + Text(text));
    if (current_ != nullptr) current_->Think(text);
}

void Stage::Stop() {
    Tell("Stop");
    if (current_ != nullptr) current_->Stop();
}

void Stage::MoveToXY(int x, int y, bool showFirst) {
    Tell("MoveToXY " + std::to_string(x) + " " + std::to_string(y) + (showFirst ? "" : " false"));
    if (current_ != nullptr) current_->MoveToXY(x, y, showFirst);
}

void Stage::SetSoundEffectsOn(bool on) {
    Tell(std::string("SetSoundEffectsOn ") + (on ? "true" : "false"));
    if (current_ != nullptr) current_->SetSoundEffectsOn(on);
}

int Stage::GetLeft() { return current_ != nullptr ? current_->GetLeft() : 0; }
int Stage::GetTop() { return current_ != nullptr ? current_->GetTop() : 0; }

}  // namespace velmor
