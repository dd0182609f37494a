// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/session.h"

#include <array>

#include "conversation/speech.h"
#include "knowledge/line_file.h"
#include "knowledge/write_check.h"
#include "text/failure.h"

namespace velmor {
namespace {

void IdlePrompt(Session& session) {
    static constexpr std::array<std::string_view, 5> kPrompts = {
        "jestes?", "zyjesz?", "napisz cos ciekawego", "jestes tam jeszcze?", "czemu nic nie piszesz?",
    };
    const Text prompt(kPrompts[static_cast<std::size_t>(session.random.Draw(5))]);
    session.controls.AppendLog(session.state.BotName + ": " + prompt);
    SpeakLine(session.stage, prompt);
    session.stage.Play("GetAttention");
}

}  // namespace


Session::Session(SessionPorts ports)
    : journal_(ports.controls, ports.folder),
      random(ports.random),
      controls(journal_.controls()),
      stage(ports.stage),
      journalOn_(ports.journal) {
    knowledge.journal = &journal_;
    knowledge.folder = std::move(ports.folder);
}

void Session::Start() {
    // The word chain is read first, before the character is touched, and
    // split into its tables once the character stands on screen.
    auto generatorBytes = std::make_shared<const std::string>(ReadWholeFile(knowledge.File(kGeneratorFile)));
    stage.Connect();
    stage.Load("velmor", "velmor.acs");
    stage.UseCharacter("velmor");
    stage.Show();
    stage.MoveToXY(800, 500, true);
    stage.SetSoundEffectsOn(true);
    knowledge.generator = GeneratorTable();
    knowledge.generator.AdoptFile(generatorBytes);
    auto dictionaryBytes = std::make_shared<const std::string>(ReadWholeFile(knowledge.File(kDictionaryFile)));
    DictionaryFile file = BuildDictionaryText(dictionaryBytes);
    knowledge.dictionary = std::move(file.dictionary);
    knowledge.QuestionKeys = std::move(file.QuestionKeys);
    knowledge.sections = file.sections;
    state = ConversationState{};
    const velmor::WriteProblem problem =
        controls.LearnChecked() ? CheckWritable(knowledge.folder, {kDictionaryFile, kLogFile, kGeneratorFile})
                                : CheckWritable(knowledge.folder, {kLogFile});
    writeProblem_ = problem.text;
    // In a folder that takes no file there is no journal either: said once.
    journal_.Start(knowledge, std::move(dictionaryBytes), std::move(generatorBytes), journalOn_ && !problem.folder);
}

template <class Event>
void Session::Journalled(Event event) {
    try {
        event();
    } catch (const Failure&) {
        // The platform's errors end the handler where they arise; what the
        // turn did before stays, as it would without a journal.
        journal_.EndTurn();
        throw;
    } catch (...) {
        // Anything else (an allocation failure) may have left a table half
        // changed: the knowledge goes back to where the turn found it.
        journal_.RollBackTurn(knowledge);
        journal_.EndTurn();
        throw;
    }
    journal_.EndTurn();
}

void Session::BNapiszClick(const Text& rawInput) {
    Journalled([&] { Turn(rawInput); });
}

void Session::EditKnowledge(const std::function<void()>& edit) {
    Journalled(edit);
}

void Session::LearnToggled() {
    journal_.NoteLearnState();
    journal_.EndTurn();
}

void Session::TIdleTimer() {
    Journalled([&] { IdlePrompt(*this); });
}

void Session::AgentClick() {
    stage.Speak("\\Vol=1\\hej uwazaj z tym kursorem|\\Vol=1\\gdzie mnie macasz? :P|\\Vol=1\\hej to laskocze!!");
}

void Session::AgentDragComplete() {
    stage.Speak(
        "\\Vol=1\\czemu mnie przesuwasz??|\\Vol=1\\nie przesuwaj mnie, tam mi bylo dobrze|"
        "\\Vol=1\\wolalem juz tamto miejsce|\\Vol=1\\ja chce do domu!!");
}

void Session::FormCloseQuery() {
    const bool learn = controls.LearnChecked();
    if (learn) {
        journal_.Saving(0, knowledge);
        SaveDictionary(knowledge.File(kDictionaryFile), knowledge.dictionary);
    }
    WriteLineFile(knowledge.File(kLogFile), controls.LogLines());
    // The chain's lines are made from its own tables, so a failed save leaves
    // the dictionary as it was for the next close.
    if (learn) {
        journal_.Saving(1, knowledge);
        SaveGeneratorTable(knowledge.File(kGeneratorFile), knowledge.generator);
    }
    journal_.Finish();
    stage.Hide();
    stage.Wait(3000);
}

}  // namespace velmor
