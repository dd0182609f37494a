// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the bot records of each change to its knowledge and its chat log, so
// that a session killed before its close loses nothing (see "velmor.journal"
// in docs/formats.md). The recorder is told of a change after it was made;
// applying the same changes in the same order to the files as they were
// loaded gives the same knowledge again.
//
// The dictionary changes are by line index as the dictionary stood when the
// change was made: insert a line, append text to a line, replace a line,
// remove a line. The word chain grows by keys (appended at the end) and
// links ("number;" appended to a key's successor list). Beside the
// knowledge: each line added to the chat log, and the state of "Ucz sie z
// programu". A turn's changes take effect together (EndTurn).
#include <cstdint>
#include <string_view>

#include "text/text.h"

namespace velmor {

struct Knowledge;

struct KnowledgeChange {
    // The letters are the records' tags in the journal file.
    enum class Kind : char {
        InsertLine = 'I',    // index: where the new line lands; text: the line
        AppendToLine = 'A',  // index: the line; text: appended at its end
        ReplaceLine = 'R',   // index: the line; text: its new whole text
        RemoveLine = 'D',    // index: the line
        ChainKey = 'K',      // text: the key, appended with an empty list
        ChainLink = 'L',     // index: the key; number: the key number appended
        LogLine = 'T',       // text: the chat-log line
        Learn = 'U',         // index: 1 checked, 0 cleared
        // The close is about to replace a file: index 0 "dict.ai", 1
        // "generate.ai"; number: its size; text: its CRC-32 in hex. A file
        // found with these bytes already holds every change before this.
        FileSaved = 'F',
        // A session whose start could not save what it recovered goes on
        // recording in the same journal from here: the changes before it
        // count only when learning was on at this point.
        Continued = 'C',
    };
    Kind kind = Kind::LogLine;
    std::uint64_t index = 0;
    std::uint64_t number = 0;
    Text text;

    bool IsKnowledge() const {
        return kind != Kind::LogLine && kind != Kind::Learn && kind != Kind::FileSaved && kind != Kind::Continued;
    }
    // Which file a knowledge change is to: 0 "dict.ai", 1 "generate.ai".
    int File() const { return kind == Kind::ChainKey || kind == Kind::ChainLink ? 1 : 0; }
    friend bool operator==(const KnowledgeChange&, const KnowledgeChange&) = default;
};

class KnowledgeJournal {
public:
    virtual ~KnowledgeJournal() = default;
    // Told as parts, not as a KnowledgeChange, so that a recorder that keeps
    // bytes makes no copy of the text on the way.
    virtual void Record(KnowledgeChange::Kind kind, std::uint64_t index, std::uint64_t number,
                        std::string_view text) = 0;

    void LineInserted(std::uint64_t index, std::string_view line) {
        Add(KnowledgeChange::Kind::InsertLine, index, 0, line);
    }
    void LineExtended(std::uint64_t index, std::string_view text) {
        Add(KnowledgeChange::Kind::AppendToLine, index, 0, text);
    }
    void LineReplaced(std::uint64_t index, std::string_view line) {
        Add(KnowledgeChange::Kind::ReplaceLine, index, 0, line);
    }
    void LineRemoved(std::uint64_t index) { Add(KnowledgeChange::Kind::RemoveLine, index, 0, {}); }
    void ChainKeyAdded(std::string_view key) { Add(KnowledgeChange::Kind::ChainKey, 0, 0, key); }
    void ChainLinkAdded(std::uint64_t key, std::uint64_t number) {
        Add(KnowledgeChange::Kind::ChainLink, key, number, {});
    }

private:
    void Add(KnowledgeChange::Kind kind, std::uint64_t index, std::uint64_t number, std::string_view text) {
        Record(kind, index, number, text);
    }
};

// Whether a knowledge change can be applied to a dictionary of lines lines
// and a word chain of keys keys (every index in range); when it can, the two
// sizes become what they are after it.
bool ChangeFits(const KnowledgeChange& change, std::uint64_t& lines, std::uint64_t& keys);
// Applies a knowledge change that fits, recording nothing.
void ApplyChange(Knowledge& knowledge, const KnowledgeChange& change);

}  // namespace velmor
