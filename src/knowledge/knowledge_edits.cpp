// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/knowledge_edits.h"

#include <algorithm>

namespace velmor {
namespace {

// Removes whole lines or splices the text around one learned reply, and keeps on a stack what is
// needed to reverse each change. Entries are named by id and turned into a line index at each
// call, because indexes shift as lines come and go. An edit makes its checks, fills a Step from
// the old state, changes the knowledge and then pushes the Step. Undo pops the newest Step and
// looks its ids up afresh, so learning may happen between an edit and its undo.
constexpr unsigned kSectionCount = 4;

bool HoldsBreak(std::string_view text) {
    // The length is given because the set ends in a NUL, which would otherwise cut the literal
    // short.
    return text.find_first_of(std::string_view(";\r\n\0", 4)) != std::string_view::npos;
}

}  // namespace

KnowledgeEditor::KnowledgeEditor(Knowledge& knowledge, const LearnedKnowledge& learned)
    : knowledge_(knowledge), learned_(learned) {}

// The order of this array fixes the bits of Step::shiftedSections: bit 0 is GeneralSectionIndex,
// bit 3 LearnedInsertIndex. The argument must be below kSectionCount.
std::int32_t* KnowledgeEditor::Section(unsigned which) {
    SectionIndexes& s = knowledge_.sections;
    std::int32_t* const all[kSectionCount] = {&s.GeneralSectionIndex, &s.CurseSectionIndex, &s.BotQuestionSectionIndex,
                                              &s.LearnedInsertIndex};
    return all[which];
}

// Both outputs are set only when the result is true. The pieces hold offsets into the line's
// present text, so they must be taken again after any change to it.
bool KnowledgeEditor::Pieces(std::uint32_t id, std::size_t& index, std::vector<ReplyPiece>& pieces) const {
    const Dictionary& dictionary = knowledge_.dictionary;
    const long long at = dictionary.IndexOf(id);
    if (at < 0) return false;
    index = static_cast<std::size_t>(at);
    pieces = SplitReplyPieces(dictionary.LineOf(id).text, learned_.LearnedFrom(dictionary, id));
    return true;
}

// QuestionKeys holds the question keys of the lines read at load, in file
// order: the line's own place among them, or -1 when it has none.
long long KnowledgeEditor::QuestionKeyPosition(std::uint32_t id) const {
    const Dictionary& dictionary = knowledge_.dictionary;
    auto isQuestion = [&](std::uint32_t line) {
        return line < dictionary.FileLineCount() && dictionary.IndexOf(line) >= 0 &&
               dictionary.LineOf(line).Key().find('?') != std::string_view::npos;
    };
    if (!isQuestion(id)) return -1;
    long long before = 0;
    for (std::uint32_t other = 0; other < id; ++other) before += isQuestion(other) ? 1 : 0;
    return before < static_cast<long long>(knowledge_.QuestionKeys.size()) ? before : -1;
}

EditOutcome KnowledgeEditor::RemoveEntry(std::uint32_t id) {
    Dictionary& dictionary = knowledge_.dictionary;
    const long long at = dictionary.IndexOf(id);
    if (at < 0) return EditOutcome::NoSuchEntry;
    if (!learned_.IsWholeEntry(dictionary, id)) return EditOutcome::NotLearned;
    const auto index = static_cast<std::size_t>(at);

    Step step;
    step.kind = Step::Kind::RemovedEntry;
    step.id = id;
    step.index = index;
    // The follower is kept by id because its index may change before the undo.
    step.next = index + 1 < dictionary.size() ? dictionary.IdAt(index + 1) : kNoLine;
    step.questionKey = QuestionKeyPosition(id);
    // A line read at load stood above the places the section indexes name;
    // without it they move up with the lines below. A line learned since
    // the load never moved them.
    if (id < dictionary.FileLineCount()) {
        for (unsigned s = 0; s < kSectionCount; ++s) {
            if (static_cast<long long>(index) < *Section(s)) {
                --*Section(s);
                step.shiftedSections |= 1u << s;
            }
        }
    }
    if (step.questionKey >= 0) {
        knowledge_.QuestionKeys.erase(knowledge_.QuestionKeys.begin() + step.questionKey);
    }
    knowledge_.RemoveLine(index);
    undo_.push_back(std::move(step));
    return EditOutcome::Done;
}

EditOutcome KnowledgeEditor::RemoveReply(std::uint32_t id, std::size_t reply) {
    std::size_t index = 0;
    std::vector<ReplyPiece> pieces;
    // Pieces must run first, since it fills the list whose size bounds the reply number.
    if (!Pieces(id, index, pieces) || reply >= pieces.size()) return EditOutcome::NoSuchEntry;
    const std::string_view line = knowledge_.dictionary[index].text;
    const ReplyPiece& piece = pieces[reply];
    Step step;
    step.kind = Step::Kind::RemovedReply;
    step.id = id;
    step.reply = reply;
    // An owned copy is needed, as the view points into text that ReplaceLine is about to replace.
    step.text = Text(line.substr(piece.begin, piece.length));
    step.terminated = piece.terminated;
    Text changed(line.substr(0, piece.begin));
    // The reply's own ";" goes with it: taking b out of "k=a;b;c;" joins "k=a;" and "c;". The cap
    // keeps substr from raising when the piece ends the line.
    changed += line.substr(std::min(line.size(), piece.begin + piece.length + (piece.terminated ? 1 : 0)));
    knowledge_.ReplaceLine(index, std::move(changed));
    undo_.push_back(std::move(step));
    return EditOutcome::Done;
}

EditOutcome KnowledgeEditor::CorrectReply(std::uint32_t id, std::size_t reply, std::string_view text) {
    if (text.empty()) return EditOutcome::EmptyReply;
    if (HoldsBreak(text)) return EditOutcome::ReplyWithBreak;
    std::size_t index = 0;
    std::vector<ReplyPiece> pieces;
    if (!Pieces(id, index, pieces) || reply >= pieces.size()) return EditOutcome::NoSuchEntry;
    const std::string_view line = knowledge_.dictionary[index].text;
    const ReplyPiece& piece = pieces[reply];
    const std::string_view old = line.substr(piece.begin, piece.length);
    // An unchanged reply counts as done but adds no undo step and no journal record.
    if (old == text) return EditOutcome::Done;
    Step step;
    step.kind = Step::Kind::CorrectedReply;
    step.id = id;
    step.reply = reply;
    step.text = Text(old);
    Text changed(line.substr(0, piece.begin));
    changed += text;
    // The rest starts at the reply's old ";", so that is kept: correcting b to xy in "k=a;b;"
    // gives "k=a;xy;".
    changed += line.substr(piece.begin + piece.length);
    knowledge_.ReplaceLine(index, std::move(changed));
    undo_.push_back(std::move(step));
    return EditOutcome::Done;
}

EditOutcome KnowledgeEditor::Undo() {
    if (undo_.empty()) return EditOutcome::NothingToUndo;
    const Step step = std::move(undo_.back());
    // The step is used up whatever follows, even when its entry turns out to be gone.
    undo_.pop_back();
    Dictionary& dictionary = knowledge_.dictionary;
    switch (step.kind) {
    case Step::Kind::RemovedEntry: {
        // Back before the line that followed it; learning since then
        // only inserted lines elsewhere or appended to lines.
        const long long next = step.next == kNoLine ? -1 : dictionary.IndexOf(step.next);
        // If the follower moved from index 5 to 7, the entry returns at 7. An entry that was last
        // goes to the end; if the follower is gone too, the old index is used, capped at the size.
        const std::size_t index = next >= 0              ? static_cast<std::size_t>(next)
                                  : step.next == kNoLine ? dictionary.size()
                                                         : std::min(step.index, dictionary.size());
        // The entry returns under its old id, so earlier steps that name it still find it.
        dictionary.Restore(step.id, index);
        for (unsigned s = 0; s < kSectionCount; ++s) {
            if (step.shiftedSections & (1u << s)) ++*Section(s);
        }
        if (step.questionKey >= 0) {
            std::vector<Text>& keys = knowledge_.QuestionKeys;
            const auto at = std::min<std::size_t>(static_cast<std::size_t>(step.questionKey), keys.size());
            keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), Text(dictionary.LineOf(step.id).Key()));
        }
        // The same line comes back; to the journal, a line inserted there.
        if (knowledge_.journal != nullptr) knowledge_.journal->LineInserted(index, dictionary[index].text);
        return EditOutcome::Done;
    }
    case Step::Kind::RemovedReply:
    case Step::Kind::CorrectedReply: {
        std::size_t index = 0;
        std::vector<ReplyPiece> pieces;
        if (!Pieces(step.id, index, pieces)) return EditOutcome::NoSuchEntry;
        const std::string_view line = dictionary[index].text;
        Text changed;
        if (step.kind == Step::Kind::RemovedReply) {
            // Replies learned since went to the end, after it.
            const std::size_t at = step.reply < pieces.size() ? pieces[step.reply].begin : line.size();
            // The reply goes in before the piece now at its position: with every reply learned, b
            // at position 1 turns "k=a;c;" back into "k=a;b;c;".
            changed = Text(line.substr(0, at)) + step.text + (step.terminated ? ";" : "") + Text(line.substr(at));
        } else {
            if (step.reply >= pieces.size()) return EditOutcome::NoSuchEntry;
            const ReplyPiece& piece = pieces[step.reply];
            changed = Text(line.substr(0, piece.begin)) + step.text + Text(line.substr(piece.begin + piece.length));
        }
        // The undo is journaled as one more replacement, so replaying the edit and then this one
        // ends at the restored text.
        knowledge_.ReplaceLine(index, std::move(changed));
        return EditOutcome::Done;
    }
    }
    return EditOutcome::NothingToUndo;
}

}  // namespace velmor
