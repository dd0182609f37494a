// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The word-chain table: keys, their successor lists (written "5;12;7;", key
// numbers 1-based) and the start keys (keys with a space). Look-ups by text
// ignore letter case; the prefix and start-key look-ups are indexed and give
// exactly what a scan in list order gives.
//
// A load parses every list into its numbers and builds every index, so a
// look-up never builds anything and the table keeps none of the file's bytes.
// A list the file writes otherwise than as plain numbers (a piece that is no
// number, a leading zero, an unterminated tail) keeps its text, so that it
// answers and saves exactly as written.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/file_bytes.h"
#include "knowledge/named_file.h"
#include "knowledge/open_table.h"
#include "text/text.h"

namespace velmor {

class GeneratorTable {
public:
    std::size_t size() const { return keyEnds_.size(); }
    std::string_view Key(std::size_t i) const;
    // The list as written in the file.
    Text Value(std::size_t i) const;
    bool ValueEmpty(std::size_t i) const;
    // Copies of all keys and all lists, in order.
    std::vector<Text> GeneratorKeys() const;
    std::vector<Text> GeneratorValues() const;
    // Indexes of the start keys found at load; learning does not extend it.
    const std::vector<std::uint32_t>& GeneratorStarts() const { return starts_; }

    // A key at the end, with value as its list.
    void Append(std::string_view key, std::string_view value);
    // text appended to list i as written ("12;", or a tail such as "9").
    void AppendToValue(std::size_t i, std::string_view text);

    // First index whose key equals key ignoring letter case; -1 when none.
    long long Find(std::string_view key) const;
    // Indexes of the keys that begin with these exact three bytes, in order;
    // good until the table next changes.
    std::span<const std::uint32_t> WithPrefix(std::string_view prefix3) const;
    // Whether the prefix index holds each key of three bytes or more once,
    // in its prefix's bucket and in order, and nothing else: for tests and
    // fuzzing.
    bool PrefixIndexSound() const;
    // First index >= from whose key contains a space; -1 when none.
    long long FirstSpacedFrom(long long from) const;

    // Whether one of list i's ";"-terminated pieces is exactly number's
    // decimal text, and appending "number;".
    bool HoldsSuccessor(std::size_t i, std::uint64_t number) const;
    void AddSuccessor(std::size_t i, std::uint64_t number);
    // CountSeparators(Value(i), ';'), and the number the index-th piece of
    // ExtractAlternative(Value(i), index) is (0 when it is none).
    int SuccessorSeparators(std::size_t i) const;
    std::uint64_t SuccessorNumber(std::size_t i, long long index) const;

    // Mark() notes how the table stands; RollBack() puts it back so, the
    // keys added since dropped and every list changed since cut back, also
    // after a change that an allocation failure stopped part way.
    void Mark();
    void RollBack();

    // The lines of a whole file's bytes (up to its first NUL) as keys and
    // lists, replacing what the table held. The bytes are let go once split,
    // before the indexes are built: a last copy is freed at its peak.
    void AdoptFile(FileBytes bytes);
    // Appends line i as BuildGeneratorLines makes it and JoinLines writes it.
    void AppendLine(std::string& out, std::size_t i) const;

private:
    friend GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines);
    struct Loader;
    // The loaders' parts made the table, on up to workers threads; then
    // IndexLoadedKeys builds its indexes.
    void Adopt(std::vector<Loader>& parts, std::size_t workers);
    void IndexLoadedKeys();

    // Where a list lies: loaded lists side by side in links_, a list that
    // has grown since in grown_, a list kept as text in odd_.
    struct ListRef {
        std::uint32_t at = 0;
        std::uint32_t size : 30 = 0;  // numbers, or bytes of an odd list's text
        std::uint32_t kind : 2 = 0;
    };
    static constexpr std::uint32_t kLoaded = 0;
    static constexpr std::uint32_t kGrown = 1;
    static constexpr std::uint32_t kOdd = 2;
    std::span<const std::uint32_t> Numbers(std::size_t i) const;
    // Notes list i as it stands, before a change, for RollBack.
    void NoteChange(std::size_t i);
    // The list made a grown one (numbers) or an odd one (text), for a change.
    std::vector<std::uint32_t>& GrownList(std::size_t i);
    Text& OddList(std::size_t i);
    void SetList(std::size_t i, std::string_view text);
    void AddKey(std::string_view key);
    // Whether a key slot's entry is key's (its tag given): a slot left by a
    // key rolled back names no key.
    bool SameKey(std::uint64_t entry, std::uint64_t tag, std::string_view key) const;
    void IndexKey(std::uint32_t index);
    // Key numbers in a file are line numbers: with lines skipped, each number
    // is rewritten to its key's place, or dropped when it named a skipped line.
    void Renumber(const std::vector<std::uint32_t>& skippedLines, std::size_t lineCount);

    // The key's folded hash in the high half, index + 1 in the low half.
    struct KeySlot {
        using Entry = std::uint64_t;
        static constexpr Entry kFree = 0;
        static std::uint64_t HashOf(Entry entry) { return entry >> 32; }
    };
    // The three-byte prefix (with a marker bit) in the high half, its bucket
    // number in the low half.
    struct PrefixSlot {
        using Entry = std::uint64_t;
        static constexpr Entry kFree = 0;
        static std::uint64_t HashOf(Entry entry);
    };

    std::string keyText_;                 // every key, one after another
    std::vector<std::uint32_t> keyEnds_;  // by key: where it ends in keyText_
    std::vector<ListRef> lists_;
    std::vector<std::uint32_t> links_;
    std::vector<std::vector<std::uint32_t>> grown_;
    std::vector<Text> odd_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint64_t> spacedBits_;  // a bit per key: whether it holds a space
    // The key slots in shards by the hash's high bits, so that a load fills
    // them side by side; one for a small table.
    std::vector<OpenTable<KeySlot>> keyShards_;
    std::size_t ShardOf(std::uint64_t tag) const { return static_cast<std::size_t>((tag * keyShards_.size()) >> 32); }
    OpenTable<KeySlot>& KeyShard(std::uint64_t tag) { return keyShards_[ShardOf(tag)]; }
    const OpenTable<KeySlot>& KeyShard(std::uint64_t tag) const { return keyShards_[ShardOf(tag)]; }
    OpenTable<PrefixSlot> prefixSlots_;
    std::vector<std::vector<std::uint32_t>> prefixBuckets_;
    // What RollBack needs: the keys at the mark, and each list changed since
    // as it stood before (its place, and its numbers or bytes then).
    struct ListChange {
        std::uint32_t index;
        ListRef was;
        std::size_t length;
    };
    bool marked_ = false;
    std::size_t markedKeys_ = 0;
    std::vector<ListChange> changes_;
};

// Splits the lines of "generate.ai" into the table. Key numbers in the file
// are positions, so when a line is skipped (blank, no "=", "=" first) the
// numbers are renumbered so each still names the key it meant; a number that
// named a skipped line is dropped. A file without skipped lines loads as is.
GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines);
// The same from a file's bytes.
GeneratorTable SplitGeneratorText(std::string_view bytes);
GeneratorTable LoadGeneratorTable(const NamedFile& file);

// The lines to save, built in a list of their own. A key holding "=" would be
// cut short at the next load (and one that begins with "=" skipped), so each
// "=" of a key is written as "-": every line loads back as one key, in place.
std::vector<Text> BuildGeneratorLines(const GeneratorTable& table);
// JoinLines(BuildGeneratorLines(table)) in one pass, and its atomic save
// (written a piece at a time).
std::string JoinGeneratorText(const GeneratorTable& table);
void SaveGeneratorTable(const NamedFile& file, const GeneratorTable& table);

}  // namespace velmor
