// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/knowledge.h"

namespace velmor {

// The word chain builds its indexes as it loads.
void Knowledge::BuildIndexes() const { dictionary.BuildIndexes(); }

// The line is moved into the dictionary, so the journal is given the stored copy; the argument may
// be emptied by then. The index is narrowed to std::size_t only after Insert has had its chance to
// raise.
void Knowledge::InsertLine(long long index, Text line) {
    dictionary.Insert(index, std::move(line));
    const auto at = static_cast<std::size_t>(index);
    if (journal != nullptr) journal->LineInserted(at, dictionary[at].text);
}

void Knowledge::AppendToLine(std::size_t index, std::string_view text) {
    dictionary.AppendToLine(index, text);
    if (journal != nullptr) journal->LineExtended(index, text);
}

void Knowledge::ReplaceLine(std::size_t index, Text line) {
    dictionary.Replace(index, std::move(line));
    if (journal != nullptr) journal->LineReplaced(index, dictionary[index].text);
}

void Knowledge::RemoveLine(std::size_t index) {
    dictionary.Remove(index);
    if (journal != nullptr) journal->LineRemoved(index);
}

// Follows just the two sizes, so a run of changes can be checked in order before the knowledge is
// touched. A change that does not fit leaves both counts as they were.
bool ChangeFits(const KnowledgeChange& change, std::uint64_t& lines, std::uint64_t& keys) {
    using Kind = KnowledgeChange::Kind;
    switch (change.kind) {
    case Kind::InsertLine:
        // An index equal to the line count is an insert at the end: with 3 lines, 0 to 3 fit here,
        // while the other line changes take 0 to 2.
        if (change.index > lines) return false;
        ++lines;
        return true;
    case Kind::AppendToLine:
    case Kind::ReplaceLine:
        return change.index < lines;
    case Kind::RemoveLine:
        if (change.index >= lines) return false;
        --lines;
        return true;
    case Kind::ChainKey:
        // Keys are never empty, and key numbers stay within 31 bits.
        if (change.text.empty() || keys >= 0x7FFFFFFFu) return false;
        ++keys;
        return true;
    case Kind::ChainLink:
        // The key index counts from 0 but the link number from 1: with 2 keys, index 0 or 1 and
        // number 1 or 2 fit.
        return change.index < keys && change.number >= 1 && change.number <= keys;
    case Kind::LogLine:
    case Kind::Learn:
    case Kind::FileSaved:
    case Kind::Continued:
        break;
    }
    return false;
}

// Works on the tables directly, not through Knowledge's operations, because those would tell the
// journal of the change again. Ranges are not checked here, so ChangeFits must have accepted the
// change for the current sizes.
void ApplyChange(Knowledge& knowledge, const KnowledgeChange& change) {
    using Kind = KnowledgeChange::Kind;
    switch (change.kind) {
    case Kind::InsertLine:
        knowledge.dictionary.Insert(static_cast<long long>(change.index), change.text);
        break;
    case Kind::AppendToLine:
        knowledge.dictionary.AppendToLine(change.index, change.text);
        break;
    case Kind::ReplaceLine:
        knowledge.dictionary.Replace(change.index, change.text);
        break;
    case Kind::RemoveLine:
        knowledge.dictionary.Remove(change.index);
        break;
    case Kind::ChainKey:
        knowledge.generator.Append(change.text, {});
        break;
    case Kind::ChainLink:
        knowledge.generator.AddSuccessor(change.index, change.number);
        break;
    case Kind::LogLine:
    case Kind::Learn:
    case Kind::FileSaved:
    case Kind::Continued:
        break;
    }
}

}  // namespace velmor
