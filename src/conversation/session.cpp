// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/session.h"

#include "conversation/character_events.h"
#include "conversation/turn.h"
#include "knowledge/knowledge_load.h"
#include "knowledge/line_file.h"
#include "knowledge/write_check.h"
#include "text/failure.h"

namespace velmor {
namespace {

// The id and file of the first character of characters/characters.list.
constexpr const char* kDefaultCharacter[] = {
#include "conversation/default_character.inc"
};

}  // namespace

std::unique_ptr<KnowledgeLoad> LoadKnowledgeAhead(const std::filesystem::path& folder,
                                                  std::uintmax_t bytesWorthAWorker) {
    return std::make_unique<KnowledgeLoad>(NamedFile(folder, kGeneratorFile), NamedFile(folder, kDictionaryFile),
                                           bytesWorthAWorker);
}

Session::Session(SessionPorts ports)
    : journal_(ports.controls, ports.folder),
      random_(ports.random),
      controls_(journal_.controls()),
      stage_(ports.stage),
      journalOn_(ports.journal) {
    knowledge_.journal = &journal_;
    knowledge_.folder = std::move(ports.folder);
}

// The two tables are loaded at the start, through whatever link stands in
// their place; a trusted one is saved through (see file_trust.h).
NamedFile Session::KnowledgeFile(const char* name) const { return knowledge_.File(name).ThroughTrustedLink(); }

void Session::Start() {
    KnowledgeLoad load(knowledge_.File(kGeneratorFile), knowledge_.File(kDictionaryFile));
    Start(load);
}

void Session::Start(KnowledgeLoad& load) {
    // The word chain is read first, before the character is touched, and
    // split into its tables once the character stands on screen.
    const FileStamp generatorStamp = load.ReadChain();
    stage_.Connect();
    stage_.Load(kDefaultCharacter[0], kDefaultCharacter[1]);
    stage_.UseCharacter(kDefaultCharacter[0]);
    stage_.Show();
    stage_.MoveToXY(800, 500, true);
    stage_.SetSoundEffectsOn(true);
    knowledge_.generator = load.TakeChain();
    FileBytes dictionaryBytes = load.ReadDictionary();
    DictionaryFile file = load.TakeDictionary();
    knowledge_.dictionary = std::move(file.dictionary);
    knowledge_.QuestionKeys = std::move(file.QuestionKeys);
    knowledge_.sections = file.sections;
    state_ = ConversationState{};
    const velmor::WriteProblem problem =
        controls_.LearnChecked()
            ? CheckWritable(knowledge_.folder,
                            {KnowledgeFile(kDictionaryFile), knowledge_.File(kLogFile), KnowledgeFile(kGeneratorFile)})
            : CheckWritable(knowledge_.folder, {knowledge_.File(kLogFile)});
    writeProblem_ = problem.text;
    // In a folder that takes no file there is no journal either: said once.
    journal_.Start(knowledge_, std::move(dictionaryBytes), generatorStamp, journalOn_ && !problem.folder);
}

template <class Event>
void Session::Journalled(Event event) {
    // Where a turn rolled back puts the chain.
    knowledge_.generator.Mark();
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
        journal_.RollBackTurn(knowledge_);
        journal_.EndTurn();
        throw;
    }
    journal_.EndTurn();
}

void Session::BNapiszClick(const Text& rawInput) {
    journal_.NoteUserLine();
    Journalled([&] { RunTurn(Parts(), rawInput); });
}

void Session::EditKnowledge(const std::function<void()>& edit) { Journalled(edit); }

void Session::LearnToggled() {
    journal_.NoteLearnState();
    journal_.EndTurn();
}

void Session::TIdleTimer() {
    // The prompt is what the bot said last, not the reply before it.
    state_.LastSaid.clear();
    Journalled([&] { IdlePrompt(state_, random_, controls_, stage_); });
}

void Session::AgentClick() { AnswerClick(stage_); }

void Session::AgentDragComplete() { AnswerDrag(stage_); }

Knowledge Session::TakeKnowledge() {
    Knowledge knowledge = std::move(knowledge_);
    knowledge_ = Knowledge{};
    knowledge_.journal = &journal_;
    knowledge_.folder = knowledge.folder;
    knowledge.journal = nullptr;
    return knowledge;
}

void Session::FormCloseQuery() {
    // What an earlier session learned and its recovery could not save is
    // saved whatever the box says now.
    const bool learn = controls_.LearnChecked() || journal_.HoldsUnsavedRecovery();
    if (learn) {
        journal_.Saving(0, knowledge_);
        SaveDictionary(KnowledgeFile(kDictionaryFile), knowledge_.dictionary);
    }
    WriteLineFile(knowledge_.File(kLogFile), controls_.LogLines());
    // The chain's lines are made from its own tables, so a failed save leaves
    // the dictionary as it was for the next close.
    if (learn) {
        journal_.Saving(1, knowledge_);
        SaveGeneratorTable(KnowledgeFile(kGeneratorFile), knowledge_.generator);
    }
    journal_.Finish();
    stage_.Hide();
    stage_.Wait(3000);
}

}  // namespace velmor
