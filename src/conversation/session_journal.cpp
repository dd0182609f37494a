// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/session_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "conversation/session.h"
#include "knowledge/line_file.h"
#include "text/failure.h"

namespace velmor {
namespace {

// The most an encoding buffer keeps between writes.
constexpr std::size_t kKeptBuffer = std::size_t{64} << 20;

// Syncing the directory itself makes a rename or deletion in it last through a crash, which
// syncing a file does not promise. An empty path means the current folder, and a folder that
// cannot be opened is skipped silently.
void FlushFolder(const std::filesystem::path& folder) {
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// Why a journal found at the start is neither replayed nor written, empty
// when it may be: only a journal of the user's own is, for another user's
// could make the files say what it likes, or take in the conversation.
std::string JournalRefusal(const struct stat& info) {
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
    if (!S_ISREG(info.st_mode)) return "it is no regular file";
    if (info.st_uid != ::geteuid()) return "it belongs to another user";
    if (static_cast<std::uint64_t>(info.st_size) > kLongestJournal)
        return "it is larger than " + std::to_string(kLongestJournal >> 20) + " MiB";
    return {};
}

}  // namespace

SessionJournal::SessionJournal(Controls& frontEnd, std::filesystem::path folder)
    : frontEnd_(frontEnd), logTap_(frontEnd, *this), folder_(std::move(folder)) {}

NamedFile SessionJournal::File(std::string name) const { return NamedFile(folder_, std::move(name)); }

SessionJournal::~SessionJournal() {
    try {
        WriteOut();
    } catch (const std::bad_alloc&) {
        // No memory left to tell of it: what is not written is lost with the
        // session, as the close has not saved it either.
    }
}

void SessionJournal::LogTap::AppendLog(const Text& line) {
    frontEnd_.AppendLog(line);
    journal_.NoteLogLine(line);
}

void SessionJournal::NoteLogLine(std::string_view line) {
    // Without a file the log lines serve nothing: the front end keeps them.
    if (Recording()) pending_.AddLogLine(line);
}

JournalHeader SessionJournal::BaseHeader() const {
    JournalHeader header = HeaderOf(dictionaryBase_->view(), {});
    header.generatorSize = generatorSize_;
    header.generatorCrc = generatorCrc_;
    return header;
}

void SessionJournal::Start(Knowledge& knowledge, FileBytes dictionaryBytes, FileStamp generator, bool journalOn) {
    dictionaryBase_ = std::move(dictionaryBytes);
    // The chain needs no bytes kept: a turn rolled back puts it back itself.
    generatorSize_ = generator.size;
    generatorCrc_ = generator.crc;
    history_.clear();
    historyTurnStart_ = 0;
    pending_.clear();
    turnStart_ = 0;
    if (!journalOn) return;

    struct stat info {};
    if (::lstat(File(kJournalFile).path.c_str(), &info) == 0) {
        if (const std::string refusal = JournalRefusal(info); !refusal.empty()) {
            KeepAside(refusal);
            if (oldJournal_ != OldJournal::None) return;
        } else {
            std::string bytes;
            bool read = false;
            try {
                bytes = ReadWholeFile(File(kJournalFile));
                read = true;
            } catch (const std::bad_alloc&) {
                KeepAside("it cannot be read into memory");
            } catch (const Failure&) {
                // Something that is no file of ours stands in its place: leave it.
                notices_.push_back(std::string(kJournalFile) +
                                   " cannot be read: it is left alone, and what is learned is saved only at the close");
                oldJournal_ = OldJournal::LeftAlone;
                return;
            }
            if (read) Recover(knowledge, bytes);
            if (oldJournal_ != OldJournal::None) return;
        }
    }

    std::string first;
    AppendHeaderRecord(first, BaseHeader());
    sequence_ = 1;
    learnRecorded_ = frontEnd_.LearnChecked();
    AppendChangeRecord(first, sequence_,
                       KnowledgeChange{KnowledgeChange::Kind::Learn, learnRecorded_ ? 1u : 0u, 0, {}});
    std::string error;
    file_ = JournalFile::Create(File(kJournalFile).path, first, error);
    if (!file_) {
        // Tried again at each turn (a disk full now may have room later),
        // the turns kept until then.
        unmade_ = std::move(first);
        makeFailure_ = error;
        notices_.push_back(std::string(kJournalFile) + " cannot be written (" + error +
                           "): it is tried again at each turn, and what is learned is saved at the close");
        failureTold_ = true;
    }
}

void SessionJournal::TryToMake() {
    if (file_ || unmade_.empty()) return;
    std::string error;
    file_ = JournalFile::Create(File(kJournalFile).path, unmade_, error);
    if (file_) unmade_.clear();
    else makeFailure_ = error;
}

void SessionJournal::Recover(Knowledge& knowledge, const std::string& bytes) {
    const JournalContents contents = ReadJournal(bytes);
    if (!contents.header) {
        // Killed while the first record was written: nothing was recorded.
        if (bytes.find('\n') == std::string::npos) {
            ::unlink(File(kJournalFile).path.c_str());
            return;
        }
        return KeepAside("it is not a journal of this program");
    }
    if (contents.turns.empty() && contents.damaged) return KeepAside("it is damaged");
    if (contents.turns.empty()) {
        // Killed before its first turn ended: nothing to recover.
        ::unlink(File(kJournalFile).path.c_str());
        FlushFolder(folder_);
        return;
    }

    std::vector<const KnowledgeChange*> all;
    for (const std::vector<KnowledgeChange>& turn : contents.turns) {
        for (const KnowledgeChange& change : turn) all.push_back(&change);
    }
    // Each file takes the changes after the last point where it was what it
    // is now: the journal's start, or a save by a close (or by a recovery)
    // that did not finish.
    const JournalHeader now = BaseHeader();
    const std::uint64_t sizeNow[2] = {now.dictionarySize, now.generatorSize};
    const Text crcNow[2] = {CrcText(now.dictionaryCrc), CrcText(now.generatorCrc)};
    std::size_t from[2] = {SIZE_MAX, SIZE_MAX};
    if (contents.header->dictionarySize == sizeNow[0] && contents.header->dictionaryCrc == now.dictionaryCrc)
        from[0] = 0;
    if (contents.header->generatorSize == sizeNow[1] && contents.header->generatorCrc == now.generatorCrc) from[1] = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const KnowledgeChange& change = *all[i];
        if (change.kind == KnowledgeChange::Kind::FileSaved && change.number == sizeNow[change.index] &&
            change.text == crcNow[change.index]) {
            from[change.index] = i + 1;
        }
    }
    if (from[0] == SIZE_MAX || from[1] == SIZE_MAX) {
        return KeepAside("dict.ai or generate.ai changed after it was written");
    }

    // Every change must fit before any is applied: never half a journal. A
    // session that went on after a recovery it could not save starts a part
    // of its own ("C"): the part before counts when learning was on there,
    // as that session's knowledge then held it; the chat log is the last
    // part's, as that session's close would write it.
    std::uint64_t lines = knowledge.dictionary.size();
    std::uint64_t keys = knowledge.generator.size();
    std::uint64_t partLines = lines;
    std::uint64_t partKeys = keys;
    bool learn = true;
    bool continued = false;
    std::vector<Text> log;
    std::vector<const KnowledgeChange*> changes;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const KnowledgeChange& change = *all[i];
        if (change.kind == KnowledgeChange::Kind::Learn) {
            learn = change.index == 1;
        } else if (change.kind == KnowledgeChange::Kind::LogLine) {
            log.push_back(change.text);
        } else if (change.kind == KnowledgeChange::Kind::Continued) {
            if (!learn) {
                changes.resize(partStart);
                lines = partLines;
                keys = partKeys;
            }
            partStart = changes.size();
            partLines = lines;
            partKeys = keys;
            log.clear();
            continued = true;
        } else if (!change.IsKnowledge() || i < from[change.File()]) {
            continue;
        } else if (!ChangeFits(change, lines, keys)) {
            return KeepAside("its changes do not fit dict.ai and generate.ai");
        } else {
            changes.push_back(&change);
        }
    }

    // A damaged journal gives the whole turns before the damage; the journal
    // as it was is kept beside, for what follows it.
    std::string damage;
    if (contents.damaged) {
        const std::string aside = CopyAside(bytes);
        if (aside.empty()) return KeepAside("it is damaged");
        damage = std::string(kJournalFile) + " is damaged after its first " + std::to_string(contents.turns.size()) +
                 " turns: what follows them is not applied, and the whole journal is kept as " + aside;
    }

    // As the close would have: the knowledge only when the box was checked
    // at the last record (or when the session held a recovery it could not
    // save), the chat log always.
    learn = learn || continued;
    if (learn) {
        for (const KnowledgeChange* change : changes) ApplyChange(knowledge, *change);
    }
    // The saves are steps recorded in the journal itself, as a close's are:
    // killed between them, the next start finds each file it replaced
    // accounted for, and reaches the same files. The journal is cut back to
    // its whole turns first, so that the steps follow them.
    std::string openError;
    std::unique_ptr<JournalFile> journal =
        JournalFile::Continue(File(kJournalFile).path, contents.wholeBytes, openError);
    sequence_ = contents.nextSequence;
    std::swap(file_, journal);
    encoded_.clear();
    try {
        if (!file_) throw Failure("Cannot create file " + std::string(kJournalFile) + ".");
        if (learn) {
            RecordSaving(0, knowledge);
            SaveDictionary(File(kDictionaryFile), knowledge.dictionary);
        }
        WriteLineFile(File(kLogFile), log);
        if (learn) {
            RecordSaving(1, knowledge);
            SaveGeneratorTable(File(kGeneratorFile), knowledge.generator);
        }
    } catch (const Failure& failure) {
        if (learn) {
            for (const KnowledgeChange* change : changes) {
                history_.Add(static_cast<char>(change->kind), change->index, change->number, change->text);
            }
            historyTurnStart_ = history_.size();
        }
        oldJournal_ = OldJournal::RecoveredUnsaved;
        if (!damage.empty()) notices_.push_back(damage);
        if (file_ && file_->Failure().empty()) {
            // This session goes on in the same journal, after a mark of its
            // own; the next start recovers both.
            encoded_.clear();
            AppendChangeRecord(encoded_, sequence_, KnowledgeChange{KnowledgeChange::Kind::Continued, 0, 0, {}});
            learnRecorded_ = frontEnd_.LearnChecked();
            AppendChangeRecord(encoded_, sequence_,
                               KnowledgeChange{KnowledgeChange::Kind::Learn, learnRecorded_ ? 1u : 0u, 0, {}});
            AppendTurnEndRecord(encoded_, sequence_);
            if (WriteEncoded()) file_->Flush();
        }
        if (file_ && file_->Failure().empty()) {
            notices_.push_back("the last session could not be saved: " + ErrorBoxText(failure.what()) + " " +
                               kJournalFile +
                               " is kept, this session is recorded after it, and both are saved at the close");
        } else {
            file_.reset();
            failureTold_ = true;
            notices_.push_back("the last session could not be recovered: " + ErrorBoxText(failure.what()) + " " +
                               kJournalFile + " is kept, and what it holds is saved at the close");
        }
        return;
    }
    if (learn) Adopt(knowledge, knowledge.dictionary.Join(), JoinGeneratorText(knowledge.generator));
    file_->Remove();
    file_.reset();
    if (!damage.empty()) notices_.push_back(damage);
    const std::size_t count = (learn ? changes.size() : 0) + log.size();
    std::string told = "recovered " + std::to_string(count) + " changes of the last session";
    if (contents.repeated > 0)
        told += " (" + std::to_string(contents.repeated) + " records written twice were read once)";
    notices_.push_back(told);
}

std::string SessionJournal::CopyAside(const std::string& bytes) {
    std::string name;
    struct stat info {};
    for (int n = 1;; ++n) {
        name = std::string(kJournalFile) + "." + std::to_string(n);
        if (::lstat(File(name).path.c_str(), &info) != 0) break;
    }
    try {
        WriteWholeFile(File(name), bytes);
    } catch (const Failure&) {
        return {};
    }
    return name;
}

// The session starts as it would from the files just written.
void SessionJournal::Adopt(Knowledge& knowledge, std::string dictionaryText, std::string generatorText) {
    dictionaryBase_ = FileBytes(std::move(dictionaryText));
    generatorSize_ = generatorText.size();
    generatorCrc_ = Crc32(generatorText);
    DictionaryFile file = BuildDictionaryText(*dictionaryBase_);
    knowledge.dictionary = std::move(file.dictionary);
    knowledge.QuestionKeys = std::move(file.QuestionKeys);
    knowledge.sections = file.sections;
    GeneratorTable generator;
    generator.AdoptFile(FileBytes(std::move(generatorText)));
    knowledge.generator = std::move(generator);
}

// Renames the journal to the first free numbered name: with ".1" and ".2" taken it becomes ".3".
// On success oldJournal_ stays None, so Start goes on to create a new journal; if the rename
// fails, LeftAlone prevents that.
void SessionJournal::KeepAside(const std::string& why) {
    std::string name;
    struct stat info {};
    for (int n = 1;; ++n) {
        name = std::string(kJournalFile) + "." + std::to_string(n);
        if (::lstat(File(name).path.c_str(), &info) != 0) break;
    }
    if (::rename(File(kJournalFile).path.c_str(), File(name).path.c_str()) != 0) {
        oldJournal_ = OldJournal::LeftAlone;
        notices_.push_back(std::string(kJournalFile) + " was not applied (" + why +
                           ") and cannot be moved aside: it is left as it is");
        return;
    }
    FlushFolder(folder_);
    notices_.push_back(std::string(kJournalFile) + " was not applied (" + why + "); it is kept as " + name);
}

void SessionJournal::Record(KnowledgeChange::Kind kind, std::uint64_t index, std::uint64_t number,
                            std::string_view text) {
    if (kind == KnowledgeChange::Kind::LogLine) return NoteLogLine(text);
    const JournalEntry entry{static_cast<char>(kind), index, number, text};
    if (entry.IsKnowledge()) history_.Add(entry);
    if (Recording()) pending_.Add(entry);
}

void SessionJournal::NoteLearnState() {
    const bool learn = frontEnd_.LearnChecked();
    if (learn == learnRecorded_) return;
    learnRecorded_ = learn;
    if (Recording()) pending_.Add(static_cast<char>(KnowledgeChange::Kind::Learn), learn ? 1u : 0u, 0, {});
}

void SessionJournal::EndTurn() {
    historyTurnStart_ = history_.size();
    linesEnded_ = userLines_;
    if (!Recording()) return;
    NoteLearnState();
    // A turn that recorded nothing leaves no record at all.
    if (pending_.size() == turnStart_) return;
    pending_.AddTurnEnd();
    turnStart_ = pending_.size();
}

void SessionJournal::WriteOut() {
    TryToMake();
    if (!file_) return;
    if (turnStart_ > 0) {
        // Encoding needs memory: when it runs short the ended turns stay
        // as they are kept, to be encoded at the next call.
        const std::size_t before = encoded_.size();
        const std::uint64_t sequence = sequence_;
        try {
            pending_.ForEach(0, turnStart_,
                             [&](const JournalEntry& entry) { AppendRecord(encoded_, sequence_, entry); });
        } catch (const std::bad_alloc&) {
            encoded_.resize(before);
            sequence_ = sequence;
            if (!memoryTold_) {
                memoryTold_ = true;
                notices_.push_back(
                    std::string("memory ran short while ") + kJournalFile +
                    " was written: it is tried again at each turn, and what is learned is saved at the close");
            }
            return;
        }
        memoryTold_ = false;
        pending_.DropBefore(turnStart_);
        turnStart_ = 0;
    }
    // Every ended line's records are in encoded_ or the file by now.
    encodedLines_ = linesEnded_;
    if (encoded_.empty()) linesWritten_ = encodedLines_;
    WriteEncoded();
    CheckFailure();
}

bool SessionJournal::WriteEncoded() {
    if (encoded_.empty()) return true;
    // What a full disk refused is kept and written before anything newer,
    // so the records stay in order.
    if (!file_->Append(encoded_)) return false;
    try {
        inFile_.push_back({file_->Written(), encodedLines_});
    } catch (const std::bad_alloc&) {
        // Where these lines end is not kept: a failed close then counts them
        // as not known to be on the disk, never the other way.
    }
    linesWritten_ = encodedLines_;
    // Only the last of the places known to be on disk is needed.
    const std::uint64_t durable = file_->Durable();
    std::size_t durableBefore = 0;
    while (durableBefore + 1 < inFile_.size() && inFile_[durableBefore + 1].first <= durable) ++durableBefore;
    if (durableBefore >= 1024) inFile_.erase(inFile_.begin(), inFile_.begin() + static_cast<long>(durableBefore));
    encoded_.clear();
    if (encoded_.capacity() > kKeptBuffer) encoded_ = std::string();
    return true;
}

void SessionJournal::CheckFailure() {
    if (!file_) return;
    const std::string failure = file_->Failure();
    if (!failure.empty() && !failureTold_) {
        failureTold_ = true;
        notices_.push_back(std::string(kJournalFile) + " cannot be written (" + failure +
                           "): it is tried again at each turn, and what is learned is saved at the close");
    } else if (failure.empty() && failureTold_ && encoded_.empty()) {
        failureTold_ = false;
        notices_.push_back(std::string(kJournalFile) + " can be written again: every line so far is in it");
    }
}

void SessionJournal::NoteUserLine() { ++userLines_; }

std::string SessionJournal::LinesAtRisk() {
    TryToMake();
    if (!file_ && !unmade_.empty()) {
        if (linesEnded_ == 0) return {};
        return (linesEnded_ == 1 ? std::string("line 1") : "lines 1 to " + std::to_string(linesEnded_)) +
               " of this session could not be written to " + kJournalFile + " (" + makeFailure_ +
               "): the next start cannot recover them";
    }
    if (!file_) return {};
    WriteOut();
    file_->Flush();
    const std::uint64_t durable = file_->Durable();
    std::size_t durableLines = 0;
    for (const auto& [end, lines] : inFile_) {
        if (end <= durable) durableLines = lines;
    }
    const std::string failure = file_->Failure();
    auto lines = [](std::size_t first, std::size_t last) {
        return first == last ? "line " + std::to_string(first)
                             : "lines " + std::to_string(first) + " to " + std::to_string(last);
    };
    if (durableLines >= linesEnded_) {
        return std::string("every line of this session is in ") + kJournalFile + ": the next start recovers them";
    }
    std::string told;
    if (linesWritten_ < linesEnded_) {
        told = lines(linesWritten_ + 1, linesEnded_) + " of this session could not be written to " + kJournalFile +
               " (" + failure + "): the next start cannot recover them";
    }
    if (durableLines < linesWritten_) {
        if (!told.empty()) told += "; ";
        told += lines(durableLines + 1, linesWritten_) + " of this session are in " + kJournalFile +
                " but not known to be on the disk (" + failure + "): a power cut may lose them";
    }
    return told;
}

void SessionJournal::RollBackTurn(Knowledge& knowledge) {
    history_.Truncate(historyTurnStart_);
    if (Recording()) {
        // The turn's chat-log lines (and the box's state) stay.
        JournalArena kept;
        pending_.ForEach(turnStart_, pending_.size(), [&](const JournalEntry& entry) {
            if (!entry.IsKnowledge()) kept.Add(entry);
        });
        pending_.Truncate(turnStart_);
        kept.ForEach([&](const JournalEntry& entry) { pending_.Add(entry); });
    }
    // The chain goes back to its mark at the turn's start (Session marks it).
    knowledge.generator.RollBack();
    if (!dictionaryBase_) return;
    Knowledge rebuilt;
    rebuilt.dictionary.AdoptFile(*dictionaryBase_);
    history_.ForEach([&](const JournalEntry& entry) {
        const KnowledgeChange change = entry.ToChange();
        if (change.kind != KnowledgeChange::Kind::ChainKey && change.kind != KnowledgeChange::Kind::ChainLink) {
            ApplyChange(rebuilt, change);
        }
    });
    knowledge.dictionary = std::move(rebuilt.dictionary);
}

void SessionJournal::Saving(int file, const Knowledge& knowledge) {
    TryToMake();
    if (!file_) return;
    WriteOut();
    try {
        RecordSaving(file, knowledge);
    } catch (const Failure&) {
        // A file replaced unrecorded would fit no record of the journal,
        // which the next start could then not apply: the first close fails
        // here instead, keeping the files and the journal as they are, so a
        // close once there is room (or the next start) has every line
        // written. A journal that still takes nothing at a later close (a
        // failing disk) stands in the way of no save: that close saves
        // without it.
        CheckFailure();
        if (!unrecordedSaveRefused_) {
            unrecordedSaveRefused_ = true;
            throw;
        }
    }
    CheckFailure();
}

void SessionJournal::RecordSaving(int file, const Knowledge& knowledge) {
    // The bytes the save is about to write, a line at a time.
    std::string line;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    const std::size_t count = file == 0 ? knowledge.dictionary.size() : knowledge.generator.size();
    for (std::size_t i = 0; i < count; ++i) {
        line.clear();
        if (file == 0) knowledge.dictionary.AppendLine(line, i);
        else knowledge.generator.AppendLine(line, i);
        size += line.size();
        crc = Crc32(line, crc);
    }
    AppendChangeRecord(encoded_, sequence_,
                       KnowledgeChange{KnowledgeChange::Kind::FileSaved, static_cast<std::uint64_t>(file), size,
                                       CrcText(crc)});
    AppendTurnEndRecord(encoded_, sequence_);
    // In the file before the file is replaced, and flushed: a kill between
    // the two saves of a close must find the file it already replaced
    // accounted for. (A flush that fails leaves it to a power cut.)
    if (!WriteEncoded()) throw Failure("Cannot create file " + std::string(kJournalFile) + ".");
    file_->Flush();
}

void SessionJournal::Finish() {
    unmade_.clear();
    pending_.clear();
    turnStart_ = 0;
    encoded_.clear();
    inFile_.clear();
    if (file_) {
        file_->Remove();
        file_.reset();
    }
    if (oldJournal_ == OldJournal::RecoveredUnsaved) {
        ::unlink(File(kJournalFile).path.c_str());
        FlushFolder(folder_);
        oldJournal_ = OldJournal::None;
    }
}

// Looks for a write failure first, so that it is among the notices returned; the swap empties the
// list, and each notice is handed out once.
std::vector<std::string> SessionJournal::TakeNotices() {
    if (file_) CheckFailure();
    std::vector<std::string> out;
    out.swap(notices_);
    return out;
}

}  // namespace velmor
