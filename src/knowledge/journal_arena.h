// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Journal entries as a turn records them: each one copied into one growing
// buffer of bytes (a fixed head, then its text), nothing encoded, nothing
// checksummed, no object made per entry. The file's records are made from
// them when they are written (AppendRecords in journal_format.h), so that
// the turn pays for a byte copy only.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "knowledge/knowledge_journal.h"

namespace velmor {

// The tag of the entry that ends a turn (the "E" record).
inline constexpr char kTurnEndTag = 'E';

// One entry as it lies in the buffer; text points into it.
struct JournalEntry {
    char tag = kTurnEndTag;  // a KnowledgeChange::Kind letter or kTurnEndTag
    std::uint64_t index = 0;
    std::uint64_t number = 0;
    std::string_view text;

    KnowledgeChange::Kind kind() const { return static_cast<KnowledgeChange::Kind>(tag); }
    bool IsTurnEnd() const { return tag == kTurnEndTag; }
    bool IsKnowledge() const {
        using Kind = KnowledgeChange::Kind;
        return !IsTurnEnd() && kind() != Kind::LogLine && kind() != Kind::Learn && kind() != Kind::FileSaved;
    }
    KnowledgeChange ToChange() const { return KnowledgeChange{kind(), index, number, Text(text)}; }
};

class JournalArena {
public:
    void Add(char tag, std::uint64_t index, std::uint64_t number, std::string_view text) {
        char head[kLongestHead];
        char* at = head;
        *at++ = tag;
        if (HasNumbers(tag)) {
            std::memcpy(at, &index, 8);
            std::memcpy(at + 8, &number, 8);
            at += 16;
        }
        if (HasText(tag)) {
            const std::uint64_t size = text.size();
            std::memcpy(at, &size, 8);
            at += 8;
        }
        bytes_.append(head, static_cast<std::size_t>(at - head));
        if (HasText(tag)) bytes_.append(text);
    }
    void Add(const JournalEntry& entry) { Add(entry.tag, entry.index, entry.number, entry.text); }
    void AddTurnEnd() { bytes_ += kTurnEndTag; }

    bool empty() const { return bytes_.empty(); }
    // A position between entries: the end of those added so far.
    std::size_t size() const { return bytes_.size(); }
    // Forgets the entries from position at on.
    void Truncate(std::size_t at) { bytes_.resize(at); }
    // Forgets the entries before position at; later positions move down by at.
    void DropBefore(std::size_t at) {
        if (at == bytes_.size()) return clear();
        bytes_.erase(0, at);
    }
    // Forgets every entry and keeps the buffer (its pages already touched),
    // so that the next turns allocate nothing and fault in no fresh memory;
    // only a buffer grown past kKept is given back.
    void clear() {
        if (bytes_.capacity() > kKept) bytes_ = std::string();
        else bytes_.clear();
    }

    // Calls visit(const JournalEntry&) for each entry between the positions
    // from and to, oldest first.
    template <class Visit>
    void ForEach(std::size_t from, std::size_t to, Visit&& visit) const {
        const char* at = bytes_.data() + from;
        const char* const end = bytes_.data() + to;
        while (at < end) {
            JournalEntry entry;
            entry.tag = *at++;
            if (HasNumbers(entry.tag)) {
                std::memcpy(&entry.index, at, 8);
                std::memcpy(&entry.number, at + 8, 8);
                at += 16;
            }
            if (HasText(entry.tag)) {
                std::uint64_t size = 0;
                std::memcpy(&size, at, 8);
                entry.text = std::string_view(at + 8, static_cast<std::size_t>(size));
                at += 8 + static_cast<std::size_t>(size);
            }
            visit(entry);
        }
    }
    template <class Visit>
    void ForEach(Visit&& visit) const {
        ForEach(0, bytes_.size(), visit);
    }

private:
    // An entry's head holds only what its kind uses: a chat-log line is its
    // tag, its size and its bytes; the end of a turn a single byte.
    static constexpr bool Is(char tag, KnowledgeChange::Kind kind) { return tag == static_cast<char>(kind); }
    static constexpr bool HasNumbers(char tag) {
        using Kind = KnowledgeChange::Kind;
        return !Is(tag, Kind::LogLine) && !Is(tag, Kind::ChainKey) && tag != kTurnEndTag;
    }
    static constexpr bool HasText(char tag) {
        using Kind = KnowledgeChange::Kind;
        return !Is(tag, Kind::RemoveLine) && !Is(tag, Kind::ChainStart) && !Is(tag, Kind::Learn) &&
               !Is(tag, Kind::ChainLink) && tag != kTurnEndTag;
    }
    static constexpr std::size_t kLongestHead = 1 + 16 + 8;
    static constexpr std::size_t kKept = std::size_t{64} << 20;
    std::string bytes_;
};

}  // namespace velmor
