// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The lines of "velmor.journal" (described in docs/formats.md): each record
// one LF-ended line "cccccccc body", cccccccc the CRC-32 of body in lower-case
// hex, body beginning with the record's number (the first record 0, each
// one after it the next). The first record names the files the journal
// applies to; a turn's records end with an "E" record and take effect
// together.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/journal_arena.h"
#include "knowledge/knowledge_journal.h"

namespace velmor {

inline constexpr const char* kJournalFile = "velmor.journal";

// What the journal was written over: the size and CRC-32 of "dict.ai" and
// "generate.ai" as they were loaded.
struct JournalHeader {
    std::uint64_t dictionarySize = 0;
    std::uint32_t dictionaryCrc = 0;
    std::uint64_t generatorSize = 0;
    std::uint32_t generatorCrc = 0;
    friend bool operator==(const JournalHeader&, const JournalHeader&) = default;
};

// The CRC-32 of bytes continued from crc (0 to start): zlib's, the standard
// CRC-32 of zlib, PNG and Ethernet.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

JournalHeader HeaderOf(std::string_view dictionaryBytes, std::string_view generatorBytes);
// The CRC-32 as a "F" record holds it: eight lower-case hex digits.
Text CrcText(std::uint32_t crc);

// Appends one record, ready to write, numbered sequence (which then counts
// on); the header is record 0.
void AppendHeaderRecord(std::string& out, const JournalHeader& header);
void AppendChangeRecord(std::string& out, std::uint64_t& sequence, const KnowledgeChange& change);
// AppendChangeRecord of a chat-log line, without making the change first.
void AppendLogRecord(std::string& out, std::uint64_t& sequence, std::string_view line);
void AppendTurnEndRecord(std::string& out, std::uint64_t& sequence);
// One entry as its record; every entry of a buffer, in order.
void AppendRecord(std::string& out, std::uint64_t& sequence, const JournalEntry& entry);
void AppendRecords(std::string& out, std::uint64_t& sequence, const JournalArena& entries);

struct JournalContents {
    std::optional<JournalHeader> header;  // none: not a journal of ours
    // The changes of each complete turn, in order, up to the first damage.
    std::vector<std::vector<KnowledgeChange>> turns;
    // A record that fails its check (or cannot be read, or whose number
    // skips some) with whole records after it: the journal was damaged, not
    // just cut short; what follows it is not read.
    bool damaged = false;
    // Records after the last complete turn, or a last line cut short: what a
    // kill in the middle of a write leaves; dropped.
    bool tornTail = false;
    // Records read again (a number already read): applied once, so skipped.
    std::size_t repeated = 0;
    // How many bytes of the journal hold the header and the turns above:
    // where records written on would follow them; and the number the next
    // record written there takes.
    std::size_t wholeBytes = 0;
    std::uint64_t nextSequence = 1;
};

JournalContents ReadJournal(std::string_view bytes);

}  // namespace velmor
