// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// One running bot: its knowledge, its conversation state and the ports to the
// front end, the character and chance. The front end creates it at start-up,
// feeds it lines and events, and closes it. Engine failures are raised as
// Failure; the front end shows them and goes on.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "conversation/knowledge_files.h"
#include "conversation/session_journal.h"
#include "conversation/state.h"
#include "conversation/turn.h"
#include "knowledge/knowledge.h"
#include "knowledge/knowledge_load.h"
#include "ports/controls.h"
#include "ports/random.h"
#include "ports/stage.h"

namespace velmor {

struct SessionPorts {
    Random& random;
    Controls& controls;
    // The character, its pauses and whoever watches its requests.
    Stage& stage;
    // Whether the session keeps "velmor.journal" (and recovers one at the
    // start); off, the files are written only at the close.
    bool journal = false;
    // The knowledge folder: every file the session reads or writes is there
    // ("" for the current folder). Errors still name the files by name.
    std::filesystem::path folder = {};
};

// The load of the knowledge in folder, begun at once: a front end starts it as
// soon as the folder is its own and hands it to Start. Files of fewer than
// bytesWorthAWorker bytes are left to Start's own thread.
std::unique_ptr<KnowledgeLoad> LoadKnowledgeAhead(const std::filesystem::path& folder,
                                                  std::uintmax_t bytesWorthAWorker = kBytesWorthAWorker);

class Session {
    // First, so that the controls below can be its recording ones.
    SessionJournal journal_;

public:
    explicit Session(SessionPorts ports);

    // Reads the knowledge and brings the character on screen, in start-up
    // order. Raises "Cannot open file ..." for a missing knowledge file.
    // With the journal on, then recovers what a session that never closed
    // left in "velmor.journal" (see TakeNotices) and starts a new journal.
    void Start();
    // The same with the files' reading and splitting taken from load, which
    // may have begun before the session: each step's error is raised at the
    // same point of the start.
    void Start(KnowledgeLoad& load);

    // Builds the knowledge's look-up indexes, which Start leaves to the
    // first turn that needs them: the front ends call it once the window is
    // up or before the first line is answered, so no turn waits for them.
    void BuildIndexes() const { knowledge_.BuildIndexes(); }

    // The conversation turn for one line as typed. Its changes are journalled
    // when it ends, also when it ends with an error. An error other than
    // Failure (an allocation failure) leaves the knowledge as it was before
    // the turn; the error is passed on.
    void BNapiszClick(const Text& rawInput);

    // The idle prompt, when the user has typed nothing for a while.
    void TIdleTimer();
    void AgentClick();
    void AgentDragComplete();

    // Saves (as the check boxes say) and lets the character leave. A write
    // that fails raises "Cannot create file ..." and abandons the close: later
    // files are not written and the character stays; a later close tries again.
    // Once the files are written, the journal is deleted.
    void FormCloseQuery();

    // An edit by hand of what the bot learned (through the knowledge's own
    // operations): journalled when it ends, as a turn's changes are.
    void EditKnowledge(const std::function<void()>& edit);

    // "Ucz sie z programu" was checked or cleared: journalled at once.
    void LearnToggled();
    // Writes what the ended turns recorded to "velmor.journal": the front
    // end calls it after each call into the session, before it takes the
    // next line of input, so a kill loses at most the turn under way.
    void WriteJournal() { journal_.WriteOut(); }
    // What the user should be told once about the journal, oldest first.
    std::vector<std::string> TakeNotices() { return journal_.TakeNotices(); }
    // After a failed close: which lines the journal could not keep.
    std::string JournalLinesAtRisk() { return journal_.LinesAtRisk(); }
    // Found at the start: the folder or a file the close writes that cannot
    // be written ("" when all can be).
    const std::string& WriteProblem() const { return writeProblem_; }

    // What the front ends show. controls() is the session's own view of the
    // front end's controls (the log as the session wrote it).
    const Knowledge& knowledge() const { return knowledge_; }
    const ConversationState& state() const { return state_; }
    const Controls& controls() const { return controls_; }
    const Stage& stage() const { return stage_; }
    // Hands the knowledge over once the session is over; it is left empty.
    Knowledge TakeKnowledge();
    // Everything a turn works on, for tests and benchmarks that set a
    // conversation up or run one move on the session's own tables.
    TurnParts Parts() { return {state_, knowledge_, random_, controls_, stage_}; }

private:
    // The "Co wiem" window edits the knowledge, each edit journalled.
    friend class KnowledgeCare;

    template <class Event>
    void Journalled(Event event);
    NamedFile KnowledgeFile(const char* name) const;
    Knowledge knowledge_;
    ConversationState state_;
    Random& random_;
    Controls& controls_;
    Stage& stage_;
    bool journalOn_;
    std::string writeProblem_;
};

}  // namespace velmor
