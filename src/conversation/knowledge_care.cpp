// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/knowledge_care.h"

namespace velmor {

// Lists what the bot has learned and runs the user's edits on it. The editor is given learned_, so
// that member has to be built first, as the declaration order ensures. Every edit goes through
// Run, inside the session's EditKnowledge.
KnowledgeCare::KnowledgeCare(Session& session, const std::vector<Text>* shipped)
    : session_(session), learned_(session.knowledge_.dictionary, shipped), editor_(session.knowledge_, learned_) {}

std::vector<LearnedEntry> KnowledgeCare::Entries(std::string_view query) const {
    std::vector<LearnedEntry> entries = learned_.List(session_.knowledge_.dictionary);
    if (query.empty()) return entries;
    // The query is folded once, outside the loop; EntryMatches is handed the folded form.
    const Text folded = SearchFold(query);
    std::erase_if(entries, [&](const LearnedEntry& entry) { return !EntryMatches(entry, folded); });
    return entries;
}

template <class Edit>
EditOutcome KnowledgeCare::Run(Edit edit) {
    EditOutcome outcome = EditOutcome::NothingToUndo;
    session_.EditKnowledge([&] { outcome = edit(); });
    // Refused edits leave the count alone, so a shown list stays current; a successful undo raises
    // it too, since it changes the dictionary again.
    if (outcome == EditOutcome::Done) ++edits_;
    return outcome;
}

EditOutcome KnowledgeCare::RemoveEntry(std::uint32_t id) {
    return Run([&] { return editor_.RemoveEntry(id); });
}

EditOutcome KnowledgeCare::RemoveReply(std::uint32_t id, std::size_t reply) {
    return Run([&] { return editor_.RemoveReply(id, reply); });
}

EditOutcome KnowledgeCare::CorrectReply(std::uint32_t id, std::size_t reply, std::string_view text) {
    return Run([&] { return editor_.CorrectReply(id, reply, text); });
}

EditOutcome KnowledgeCare::Undo() {
    return Run([&] { return editor_.Undo(); });
}

}  // namespace velmor
