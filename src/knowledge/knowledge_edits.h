// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The user's own changes to what the bot has learned: removing a learned
// entry, removing or correcting a learned reply, and undoing them, last
// change first. Only what LearnedKnowledge counts as learned may change; the
// shipped part of a line is never touched.
//
// Every change lands in the knowledge at once, through Knowledge's own
// operations, so that its journal records it as a turn's learning is
// recorded: as the line-level edit it is, in the order made.
#include <cstdint>
#include <string_view>
#include <vector>

#include "knowledge/knowledge.h"
#include "knowledge/learned.h"

namespace velmor {

enum class EditOutcome {
    Done,
    NoSuchEntry,     // the line is gone, or holds no such learned reply
    NotLearned,      // shipped: it is not the bot's to forget
    EmptyReply,      // a correction must say something (removing is the other button)
    ReplyWithBreak,  // ";" would split the reply in two; a line break would split the line
    NothingToUndo,
};

class KnowledgeEditor {
public:
    KnowledgeEditor(Knowledge& knowledge, const LearnedKnowledge& learned);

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
    long long QuestionKeyPosition(std::uint32_t id) const;
    std::int32_t* Section(unsigned which);

    Knowledge& knowledge_;
    const LearnedKnowledge& learned_;
    std::vector<Step> undo_;
};

}  // namespace velmor
