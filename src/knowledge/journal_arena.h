// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Journal entries as a turn records them: each one copied into one growing
// buffer of bytes (a fixed head, then its text), nothing encoded, nothing
// checksummed, no object made per entry. The file's records are made from
// them when they are written (AppendRecords in journal_format.h), so that
// the turn pays for a byte copy only.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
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
        return !IsTurnEnd() && kind() != Kind::LogLine && kind() != Kind::Learn && kind() != Kind::FileSaved &&
               kind() != Kind::Continued;
    }
    KnowledgeChange ToChange() const { return KnowledgeChange{kind(), index, number, Text(text)}; }
};

class JournalArena {
public:
    JournalArena() = default;
    JournalArena(const JournalArena&) = delete;
    JournalArena& operator=(const JournalArena&) = delete;
    ~JournalArena() { std::free(data_); }

    void Add(char tag, std::uint64_t index, std::uint64_t number, std::string_view text) {
        // The head is copied whole (a fixed size the compiler copies inline)
        // into room kept for it, then the end moves by the part used.
        char* const to = Room(kLongestHead + text.size());
        char head[kLongestHead] = {};
        char* at = head;
        *at++ = tag;
        if (HasNumbers(tag)) {
            std::memcpy(at, &index, 8);
            std::memcpy(at + 8, &number, 8);
            at += 16;
        }
        const bool hasText = HasText(tag);
        if (hasText) {
            const std::uint64_t size = text.size();
            std::memcpy(at, &size, 8);
            at += 8;
        }
        std::memcpy(to, head, kLongestHead);
        std::size_t used = static_cast<std::size_t>(at - head);
        if (hasText && !text.empty()) {
            std::memcpy(to + used, text.data(), text.size());
            used += text.size();
        }
        size_ += used;
    }
    void Add(const JournalEntry& entry) { Add(entry.tag, entry.index, entry.number, entry.text); }
    // A chat-log line, the entry every turn makes: its tag, size and bytes.
    void AddLogLine(std::string_view line) {
        const std::uint64_t size = line.size();
        char* const to = Room(9 + line.size());
        to[0] = static_cast<char>(KnowledgeChange::Kind::LogLine);
        std::memcpy(to + 1, &size, 8);
        if (!line.empty()) std::memcpy(to + 9, line.data(), line.size());
        size_ += 9 + line.size();
    }
    void AddTurnEnd() {
        *Room(1) = kTurnEndTag;
        ++size_;
    }

    bool empty() const { return size_ == 0; }
    // A position between entries: the end of those added so far.
    std::size_t size() const { return size_; }
    // Forgets the entries from position at on.
    void Truncate(std::size_t at) { size_ = at; }
    // Forgets the entries before position at; later positions move down by at.
    void DropBefore(std::size_t at) {
        if (at == size_) return clear();
        std::memmove(data_, data_ + at, size_ - at);
        size_ -= at;
    }
    // Forgets every entry and keeps the buffer (its pages already touched),
    // so that the next turns allocate nothing and fault in no fresh memory;
    // only a buffer grown past kKept is given back.
    void clear() {
        size_ = 0;
        if (capacity_ <= kKept) return;
        std::free(data_);
        data_ = nullptr;
        capacity_ = 0;
    }

    // Calls visit(const JournalEntry&) for each entry between the positions
    // from and to, oldest first.
    template <class Visit>
    void ForEach(std::size_t from, std::size_t to, Visit&& visit) const {
        const char* at = data_ + from;
        const char* const end = data_ + to;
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
        ForEach(0, size_, visit);
    }

private:
    // At least n bytes of room after the end, growing the buffer (by
    // doubling) when it lacks them.
    char* Room(std::size_t n) {
        if (capacity_ - size_ < n) Grow(n);
        return data_ + size_;
    }
    void Grow(std::size_t n) {
        std::size_t capacity = capacity_ < 256 ? 256 : capacity_;
        while (capacity - size_ < n) capacity *= 2;
        void* grown = std::realloc(data_, capacity);
        if (grown == nullptr) throw std::bad_alloc();
        data_ = static_cast<char*>(grown);
        capacity_ = capacity;
    }

    // An entry's head holds only what its kind uses: a chat-log line is its
    // tag, its size and its bytes; the end of a turn a single byte.
    static constexpr bool Is(char tag, KnowledgeChange::Kind kind) { return tag == static_cast<char>(kind); }
    static constexpr bool HasNumbers(char tag) {
        using Kind = KnowledgeChange::Kind;
        return !Is(tag, Kind::LogLine) && !Is(tag, Kind::ChainKey) && tag != kTurnEndTag;
    }
    static constexpr bool HasText(char tag) {
        using Kind = KnowledgeChange::Kind;
        return !Is(tag, Kind::RemoveLine) && !Is(tag, Kind::Learn) && !Is(tag, Kind::ChainLink) && tag != kTurnEndTag;
    }
    static constexpr std::size_t kLongestHead = 1 + 16 + 8;
    static constexpr std::size_t kKept = std::size_t{64} << 20;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace velmor
