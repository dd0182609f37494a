// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The journal of one session: every change a turn makes to the knowledge and
// every chat-log line, handed to "velmor.journal" when the turn ends, so a
// session killed before its close can be recovered at the next start. It
// also keeps the session's changes in memory, so that a turn that failed in
// an unknown state (an allocation failure) can be undone by building the
// knowledge again from the loaded files.
//
// What it does not do: decide when to save. The close saves as always and
// then tells Finish that the journal is no longer needed.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ports/controls.h"
#include "knowledge/file_bytes.h"
#include "knowledge/journal_file.h"
#include "knowledge/journal_format.h"
#include "knowledge/knowledge.h"
#include "knowledge/knowledge_load.h"
#include "knowledge/named_file.h"

namespace velmor {

class SessionJournal final : public KnowledgeJournal {
public:
    // folder: where the knowledge files and the journal are ("" for the
    // current folder).
    SessionJournal(Controls& frontEnd, std::filesystem::path folder);
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // The front end's controls, with each line added to the chat log recorded.
    Controls& controls() { return logTap_; }

    // Called once the knowledge was loaded from these bytes (the chain's, of
    // which only the stamp is kept). With the journal
    // on, a journal left by a session that never closed is replayed onto the
    // knowledge and the files are written, then a new journal is started.
    void Start(Knowledge& knowledge, FileBytes dictionaryBytes, FileStamp generator, bool journalOn);

    void Record(KnowledgeChange::Kind kind, std::uint64_t index, std::uint64_t number, std::string_view text) override;
    void NoteLogLine(std::string_view line);
    // The records since the last call take effect together. They are kept,
    // as bytes copied, until WriteOut, so that the turn itself encodes
    // nothing and makes no system call.
    void EndTurn();
    // Encodes the ended turns' records and writes them to the file (the
    // front end calls it before it takes the next line of input); their
    // flush to the disk follows on the writer thread.
    void WriteOut();
    ~SessionJournal() override;
    // Drops the knowledge changes since the last EndTurn and puts the
    // knowledge back as it stood then (the chat-log lines stay): the
    // dictionary built again from its base and history, the chain rolled
    // back to the mark Session sets as each turn begins.
    void RollBackTurn(Knowledge& knowledge);
    // A line of input begins a turn: the lines are counted, to tell which
    // of them a failed close leaves out of the journal.
    void NoteUserLine();
    // After a failed close: which lines of this session the next start
    // cannot recover (or that all of them are in the journal), once more
    // writing and flushing what it can; "" without a journal.
    std::string LinesAtRisk();
    // Records the state of "Ucz sie z programu" when it changed.
    void NoteLearnState();
    // The close is about to save file (0 "dict.ai", 1 "generate.ai") from
    // knowledge: recorded, with the bytes it will hold, before it is written.
    void Saving(int file, const Knowledge& knowledge);
    // The close has saved: the journal is deleted.
    void Finish();

    // What the user should be told once (a recovery, a journal that could
    // not be written or applied), oldest first; each is given once.
    std::vector<std::string> TakeNotices();
    // Whether the knowledge holds a recovered session that is not yet saved:
    // the close saves the knowledge then, whatever the box says.
    bool HoldsUnsavedRecovery() const { return oldJournal_ == OldJournal::RecoveredUnsaved; }

private:
    // The header of the files the session started from.
    JournalHeader BaseHeader() const;
    // Passes every call on to the front end's controls (each one of them:
    // a call left out would fall back to the default and be lost).
    class LogTap final : public Controls {
    public:
        LogTap(Controls& frontEnd, SessionJournal& journal) : frontEnd_(frontEnd), journal_(journal) {}
        void AppendLog(const Text& line) override;
        std::vector<Text> LogLines() const override { return frontEnd_.LogLines(); }
        void ClearInput() override { frontEnd_.ClearInput(); }
        bool LearnChecked() const override { return frontEnd_.LearnChecked(); }
        bool RandomQuestionsChecked() const override { return frontEnd_.RandomQuestionsChecked(); }
        bool ChainSteppingChecked() const override { return frontEnd_.ChainSteppingChecked(); }
        bool NoSwearingChosen() const override { return frontEnd_.NoSwearingChosen(); }
        void RestartIdleTimer() override { frontEnd_.RestartIdleTimer(); }
        void ShowMessage(const Text& text) override { frontEnd_.ShowMessage(text); }

    private:
        Controls& frontEnd_;
        SessionJournal& journal_;
    };

    void Recover(Knowledge& knowledge, const std::string& bytes);
    void KeepAside(const std::string& why);
    // Writes bytes to the next free "velmor.journal.N"; gives its name, or
    // "" when it cannot.
    std::string CopyAside(const std::string& bytes);
    // Records, durably, that file is about to be replaced with what
    // knowledge holds; raises Failure when the journal cannot take it.
    void RecordSaving(int file, const Knowledge& knowledge);
    // Whether turns are recorded: into the file, or for one still to be made.
    bool Recording() const { return file_ != nullptr || !unmade_.empty(); }
    // Makes the journal that could not be made at the start, if it can now.
    void TryToMake();
    // Writes encoded_ (records made, not yet in the file); false when the
    // file did not take them, which then stay for the next try.
    bool WriteEncoded();
    void Adopt(Knowledge& knowledge, std::string dictionaryText, std::string generatorText);
    void CheckFailure();
    NamedFile File(std::string name) const;

    Controls& frontEnd_;
    LogTap logTap_;
    const std::filesystem::path folder_;
    std::unique_ptr<JournalFile> file_;
    // A journal found at the start that stays where it is: recovered into
    // memory but not saved (deleted once a close saves), or one that could be
    // neither applied nor moved aside (never touched).
    enum class OldJournal { None, RecoveredUnsaved, LeftAlone };
    OldJournal oldJournal_ = OldJournal::None;
    bool failureTold_ = false;
    bool learnRecorded_ = true;
    std::uint64_t sequence_ = 0;  // the number of the next record written
    // With a file: what is not yet written, in the order it happened; the
    // ended turns (each closed by its end entry), then from turnStart_ on
    // what the turn under way has recorded.
    JournalArena pending_;
    std::size_t turnStart_ = 0;
    // Records made from pending_ and not yet in the file (none once written;
    // those a full disk refused until it takes them), a buffer kept from
    // write to write.
    std::string encoded_;
    bool memoryTold_ = false;
    bool unrecordedSaveRefused_ = false;  // a close already failed for want of an "F" record
    // The first records of a journal the start could not make (a full
    // disk), made at the next turn that can; and why it could not.
    std::string unmade_;
    std::string makeFailure_;
    // Lines of input: begun, whose turns have ended, whose records are in
    // encoded_ or the file, whose records are in the file; and where in the
    // file the records up to each count of lines end.
    std::size_t userLines_ = 0;
    std::size_t linesEnded_ = 0;
    std::size_t encodedLines_ = 0;
    std::size_t linesWritten_ = 0;
    std::vector<std::pair<std::uint64_t, std::size_t>> inFile_;
    std::optional<FileBytes> dictionaryBase_;
    // The chain's file as loaded, for the journal's first record.
    std::uint64_t generatorSize_ = 0;
    std::uint32_t generatorCrc_ = 0;
    // Every knowledge change since the base; the turn under way's from
    // historyTurnStart_ on.
    JournalArena history_;
    std::size_t historyTurnStart_ = 0;
    std::vector<std::string> notices_;
};

}  // namespace velmor
