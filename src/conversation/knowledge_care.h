// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the "Co wiem" window shows and does over one running bot: the
// learned entries, compared once with the shipped dictionary (the loaded
// lines do not change, so once is enough), found by a search that ignores
// letter case and Polish letters, and the user's edits with undo, each
// journalled as a turn's changes are and seen by the bot at once.
//
// It does not know when an edit may run: the front end asks it only between
// the bot's own events, never in the middle of a turn.
#include <optional>
#include <string_view>
#include <vector>

#include "conversation/session.h"
#include "knowledge/knowledge_edits.h"
#include "knowledge/learned.h"

namespace velmor {

class KnowledgeCare {
public:
    // shipped: the shipped dictionary's lines, or null when there is none.
    KnowledgeCare(Session& session, const std::vector<Text>* shipped);
    KnowledgeCare(const KnowledgeCare&) = delete;
    KnowledgeCare& operator=(const KnowledgeCare&) = delete;

    // The learned entries newest first; with a query (Windows-1250), those
    // whose key or a learned reply holds it.
    std::vector<LearnedEntry> Entries(std::string_view query = {}) const;
    // Whether earlier runs' learning can be told (a shipped dictionary it
    // grew from was found); without, only what is learned from the start on.
    bool ComparedWithShipped() const { return learned_.ComparedWithShipped(); }

    EditOutcome RemoveEntry(std::uint32_t id);
    EditOutcome RemoveReply(std::uint32_t id, std::size_t reply);
    EditOutcome CorrectReply(std::uint32_t id, std::size_t reply, std::string_view text);
    EditOutcome Undo();
    bool CanUndo() const { return editor_.CanUndo(); }

    // Rises with every change to the dictionary, learned or edited: a list
    // shown for an older value is out of date.
    std::uint64_t Version() const { return session_.knowledge_.dictionary.LearnedChanges() + edits_; }

private:
    template <class Edit>
    EditOutcome Run(Edit edit);

    Session& session_;
    LearnedKnowledge learned_;
    KnowledgeEditor editor_;
    std::uint64_t edits_ = 0;
};

}  // namespace velmor
