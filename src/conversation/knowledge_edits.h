#pragma once
// The user's own changes to what the bot has learned: removing a learned
// entry, removing or correcting a learned reply, and undoing them, last
// change first. Only what LearnedKnowledge counts as learned may change; the
// shipped part of a line is never touched.
//
// Every change lands in the running bot's knowledge at once and is handed to
// the recorder, in the order made, as the line-level edit it is, so that it
// is kept as a turn's learning is kept.
#include <cstdint>
#include <string_view>
#include <vector>

#include "conversation/session.h"
#include "knowledge/learned.h"

namespace velmor {

// Where the edits are recorded (the journal); it sees the dictionary's line
// indexes as they are when each edit is made.
class KnowledgeRecorder {
public:
    virtual ~KnowledgeRecorder() = default;
    virtual void LineRemoved(std::size_t index) = 0;
    virtual void LineInserted(std::size_t index, std::string_view text) = 0;
    virtual void LineReplaced(std::size_t index, std::string_view text) = 0;
};

enum class EditOutcome {
    Done,
    NoSuchEntry,      // the line is gone, or holds no such learned reply
    NotLearned,       // shipped: it is not the bot's to forget
    EmptyReply,       // a correction must say something (removing is the other button)
    ReplyWithBreak,   // ";" would split the reply in two; a line break would split the line
    NothingToUndo,
};

class KnowledgeEditor {
public:
    KnowledgeEditor(Knowledge& knowledge, const LearnedKnowledge& learned, KnowledgeRecorder* recorder = nullptr);

    EditOutcome RemoveEntry(std::uint32_t id);
    // reply: the position among the entry's learned replies.
    EditOutcome RemoveReply(std::uint32_t id, std::size_t reply);
    EditOutcome CorrectReply(std::uint32_t id, std::size_t reply, std::string_view text);

    bool CanUndo() const { return !undo_.empty(); }
    EditOutcome Undo();
    // How many changes are made and not undone.
    std::size_t Changes() const { return undo_.size(); }

private:
    struct Step {
        enum class Kind { RemovedEntry, RemovedReply, CorrectedReply } kind = Kind::RemovedEntry;
        std::uint32_t id = 0;
        // A removed entry: the line that followed it, where it stood, which
        // section indexes it moved, and where its question key stood.
        std::uint32_t next = kNoLine;
        std::size_t index = 0;
        unsigned shiftedSections = 0;
        long long questionKey = -1;
        // A removed or corrected reply: which, and what it said before.
        std::size_t reply = 0;
        Text text;
        bool terminated = true;
    };
    static constexpr std::uint32_t kNoLine = 0xFFFFFFFFu;

    // The learned reply pieces of a live line; false when it is gone.
    bool Pieces(std::uint32_t id, std::size_t& index, std::vector<ReplyPiece>& pieces) const;
    void Replace(std::size_t index, Text text);
    long long QuestionKeyPosition(std::uint32_t id) const;
    std::int32_t* Section(unsigned which);

    Knowledge& knowledge_;
    const LearnedKnowledge& learned_;
    KnowledgeRecorder* recorder_;
    std::vector<Step> undo_;
};

}  // namespace velmor
