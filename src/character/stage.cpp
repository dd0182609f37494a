// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "character/stage.h"

namespace velmor {

// A request is told to the observer before it is passed on, so the log holds it even when no
// character is there to carry it out. Load does not choose a character: UseCharacter sets
// current_, and Show, Play, Speak and the like go there. The stage owns none of the objects it is
// given, so they must outlive it.
AgentStage::AgentStage(Agent& agent, Waits& waits, RequestObserver* observer)
    : agent_(agent), waits_(waits), observer_(observer) {}

void AgentStage::Tell(const Text& line) {
    if (observer_ != nullptr) observer_->Request(line);
}

void AgentStage::Connect() {
    Tell("Connect");
    agent_.Connect();
}

void AgentStage::Load(std::string_view id, std::string_view file) {
    Tell("Load " + Text(id) + " " + Text(file));
    agent_.Load(id, file);
}

void AgentStage::UnloadAll() {
    Tell("UnloadAll");
    // Cleared before the agent unloads, so no pointer to an unloaded character is left; until the
    // next UseCharacter, requests are told but go nowhere.
    current_ = nullptr;
    agent_.UnloadAll();
}

void AgentStage::UseCharacter(std::string_view id) { current_ = agent_.Find(id); }

void AgentStage::Wait(int ms) {
    Tell("Wait " + std::to_string(ms));
    waits_.Wait(ms);
}

// Reaches the observer alone; without one it does nothing.
void AgentStage::Dialog(const Text& text) { Tell("Dialog " + text); }

void AgentStage::Show() {
    Tell("Show");
    if (current_ != nullptr) current_->Show();
}

void AgentStage::Hide() {
    Tell("Hide");
    if (current_ != nullptr) current_->Hide();
}

void AgentStage::Play(std::string_view animation) {
    Tell("Play " + Text(animation));
    if (current_ != nullptr) current_->Play(animation);
}

void AgentStage::Speak(std::string_view text) {
    Tell("Speak " + Text(text));
    if (current_ != nullptr) current_->Speak(text);
}

void AgentStage::Think(std::string_view text) {
    Tell("Think " + Text(text));
    if (current_ != nullptr) current_->Think(text);
}

void AgentStage::Stop() {
    Tell("Stop");
    if (current_ != nullptr) current_->Stop();
}

void AgentStage::MoveToXY(int x, int y, bool showFirst) {
    // Only a false showFirst is written out: "MoveToXY 850 500" against "MoveToXY 850 500 false".
    Tell("MoveToXY " + std::to_string(x) + " " + std::to_string(y) + (showFirst ? "" : " false"));
    if (current_ != nullptr) current_->MoveToXY(x, y, showFirst);
}

void AgentStage::SetSoundEffectsOn(bool on) {
    Tell(std::string("SetSoundEffectsOn ") + (on ? "true" : "false"));
    if (current_ != nullptr) current_->SetSoundEffectsOn(on);
}

// 0 is also a real position; HasCharacter tells the two apart.
int AgentStage::GetLeft() { return current_ != nullptr ? current_->GetLeft() : 0; }
int AgentStage::GetTop() { return current_ != nullptr ? current_->GetTop() : 0; }

}  // namespace velmor
