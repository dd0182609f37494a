// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The word-chain table: keys, their successor lists ("5;12;7;", key numbers
// 1-based) and the start keys (keys with a space). Look-ups by text ignore
// letter case; the prefix and start-key look-ups are indexed and give exactly
// what a scan in list order gives.
//
// A loaded table keeps the file's bytes whole and refers to its keys and
// lists by offset, so a load copies nothing per line; keys learned later live
// in a store of their own, and a list that grows keeps its loaded part where
// it is and what it gains apart. Texts handed out as views are good until the
// table next changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "knowledge/bucket_lists.h"
#include "knowledge/file_bytes.h"
#include "knowledge/open_table.h"
#include "knowledge/unfilled_allocator.h"
#include "knowledge/named_file.h"
#include "text/text.h"

namespace velmor {

class GeneratorTable;
GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines);

class GeneratorTable {
public:
    std::size_t size() const { return keys_.size(); }
    std::string_view Key(std::size_t i) const { return View(keys_[i], keyStore_); }
    // The list as one text: a copy, since a grown list lies in two parts.
    Text Value(std::size_t i) const;
    std::size_t ValueSize(std::size_t i) const { return List(i).size(); }
    bool ValueEmpty(std::size_t i) const { return ValueSize(i) == 0; }
    // Copies of all keys and all lists, in order.
    std::vector<Text> GeneratorKeys() const;
    std::vector<Text> GeneratorValues() const;
    // Indexes of the start keys found at load; learning does not extend it.
    const std::vector<std::uint32_t>& GeneratorStarts() const { return starts_; }

    void Append(std::string_view key, std::string_view value);
    void AppendToValue(std::size_t i, std::string_view text);
    void MarkStart(std::uint32_t index) { starts_.push_back(index); }

    // First index whose key equals key ignoring letter case; -1 when none.
    long long Find(std::string_view key) const;
    // Indexes of the keys that begin with these exact three bytes, in order;
    // good until the table next changes.
    std::span<const std::uint32_t> WithPrefix(std::string_view prefix3) const;

    // The look-ups by text and by prefix answer from indexes a load leaves
    // unbuilt; the first look-up builds them, or this does beforehand (on a
    // worker or while nobody waits). Not to be called while another thread
    // uses the table.
    void BuildIndexes() const {
        if (!indexed_) BuildIndexesNow();
    }
    bool Indexed() const { return indexed_; }
    // Whether the prefix index holds each key of three bytes or more once,
    // in its prefix's bucket and in order, and nothing else, its buckets
    // each within their own room: for tests and fuzzing; true while unbuilt.
    bool PrefixIndexSound() const;
    // First index >= from whose key contains a space; -1 when none.
    long long FirstSpacedFrom(long long from) const;

    // Whether one of Value(i)'s ";"-terminated pieces is exactly number's
    // decimal text (by a search of the list's text), and appending "number;".
    bool HoldsSuccessor(std::size_t i, std::uint64_t number) const;
    void AddSuccessor(std::size_t i, std::uint64_t number);
    // CountSeparators(Value(i), ';') and ExtractAlternative(Value(i), index):
    // long lists answer from an index of their pieces instead of a walk.
    int SuccessorSeparators(std::size_t i) const;
    std::optional<std::string_view> SuccessorAlternative(std::size_t i, long long index) const;

    // Takes the bytes of a whole file (up to its first NUL) and its lines as
    // keys and lists, referring to them in place.
    void AdoptFile(FileBytes bytes);
    // Appends line i as BuildGeneratorLines makes it and JoinLines writes it.
    void AppendLine(std::string& out, std::size_t i) const;
    // Appends lines from i on the same way, at least line i and at most about
    // bytes of them; gives the index after the last one appended. Lines that
    // stand in the loaded file exactly as they are written (unchanged, CR LF
    // after each) are copied from its bytes as one run.
    std::size_t AppendLines(std::string& out, std::size_t i, std::size_t bytes) const;

private:
    void BuildIndexesNow() const;
    friend GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines);

    // Offset and length in the file's bytes; with kOwn set in length, in the
    // table's own store (keys) or the offset-th grown list (lists).
    struct Ref {
        std::uint32_t offset;
        std::uint32_t length;
    };
    static constexpr std::uint32_t kOwn = 0x80000000u;
    // A list that has grown or was learned: the part of it that stands in
    // the file, if any, then the rest. A long loaded list that ends with its
    // ";" keeps its loaded part in place when it grows, so the bytes of a
    // common word's list (hundreds of KiB) are never copied, and no piece
    // lies across the two parts.
    struct GrownList {
        Ref loaded{0, 0};
        Text tail;
    };
    // A list as it lies: the loaded part, then the rest; either may be empty.
    struct ListParts {
        std::string_view loaded;
        std::string_view tail;
        std::size_t size() const { return loaded.size() + tail.size(); }
        char Last() const { return tail.empty() ? loaded.back() : tail.back(); }
        // The whole list, for a list in one part.
        std::string_view Whole() const { return tail.empty() ? loaded : tail; }
    };
    ListParts List(std::size_t i) const;
    // The pieces of a long list are found by how many ";" come before each
    // block of its bytes, so the k-th piece is a search of one block away.
    // The load counts them for each long list while its line is at hand;
    // the rest of a list, and a long list of the table's own, have an index
    // kept up to date as the list grows.
    struct LoadedCount {
        std::uint32_t index;       // the key's
        std::uint32_t firstBlock;  // in loadedBlocks_
        std::uint32_t ends;        // the ";" of the whole loaded list
    };
    struct PartIndex {
        std::vector<std::uint32_t> before;  // by block: the ";" in the bytes before it
        std::size_t ends = 0;               // the ";" of the whole part
        void Extend(std::string_view part);
    };
    struct NumberSlot {
        using Entry = std::uint32_t;
        static constexpr Entry kFree = 0xFFFFFFFFu;
        static std::uint64_t HashOf(Entry number);
    };
    struct PieceIndex {
        PartIndex tail;      // of the part not loaded
        bool built = false;  // false: looked at once, not indexed yet
        // Numbers a piece of the list is known to be: found by a search or
        // appended whole. A list only grows and a piece with its ";" stays
        // as it is, so each stays true; a conversation asks about the same
        // few links again and again, and each then costs one search at most.
        OpenTable<NumberSlot, 50> held;
    };

    std::string_view View(Ref ref, const std::string& own) const;
    bool IsCleanFileText(Ref ref) const { return fileIsClean_ && !(ref.length & kOwn); }
    std::string_view FileView(Ref ref) const;
    // A key at the end of the lists; indexed too once the indexes stand.
    void AddKey(Ref ref, std::string_view key);
    void IndexKey(std::uint32_t index, std::string_view key) const;
    void PlaceKeySlot(std::uint32_t index, std::uint64_t tag) const;
    // A long list with what finds its pieces; none for a list that is
    // walked instead. look: a look that counts towards building an index.
    struct CountedList {
        ListParts list;
        std::span<const std::uint32_t> loadedBlocks;
        std::size_t loadedEnds = 0;
        const PartIndex* tail = nullptr;
        std::size_t Ends() const { return loadedEnds + (tail ? tail->ends : 0); }
        // The k-th piece (1-based, at most Ends()) without its ";".
        std::string_view Piece(std::size_t k) const;
    };
    std::optional<CountedList> Counted(std::size_t i, bool look) const;
    // The load's count of list i; nullptr for a list the load did not count.
    const LoadedCount* LoadedCountOf(std::size_t i) const;
    // A stretch of the file's lines, split into its own places of the
    // tables by whichever worker takes it (one, for a small file).
    struct SplitPart;
    // Takes bytes and lays out the lines the parts hold, in order; then
    // split(part) fills in each part's, on up to workers threads.
    void Adopt(FileBytes bytes, std::vector<SplitPart>& parts, std::size_t workers,
               const std::function<void(SplitPart&)>& split);
    void TakeLine(SplitPart& part, std::string_view line, std::uint32_t at);
    void Renumber(const std::vector<std::uint32_t>& skippedLines, std::size_t lineCount);

    // Open addressing over folded keys: the key's hash in the high half
    // (placing it and sparing most key comparisons), index + 1 in the low
    // half; 0 for a free slot.
    struct KeySlot {
        using Entry = std::uint64_t;
        static constexpr Entry kFree = 0;
        static std::uint64_t HashOf(Entry entry) { return entry >> 32; }
    };
    // Three-byte prefix (with a marker bit) in the high half, its bucket
    // number in the low half.
    struct PrefixSlot {
        using Entry = std::uint64_t;
        static constexpr Entry kFree = 0;
        static std::uint64_t HashOf(Entry entry);
    };

    FileBytes file_;
    bool fileIsClean_ = false;  // no CR, LF or NUL in the file's text
    std::string keyStore_;
    std::vector<GrownList> grown_;
    std::vector<Ref, UnfilledAllocator<Ref>> keys_;
    std::vector<Ref, UnfilledAllocator<Ref>> values_;
    std::vector<std::uint32_t> starts_;
    // A bit per key: whether it holds a space; and a bit per word of those:
    // whether the word has any set.
    std::vector<std::uint64_t> spacedBits_;
    std::vector<std::uint64_t> spacedWords_;
    // The indexes: a cache of the lists above, so built from a const table.
    mutable bool indexed_ = false;
    // The key slots in shards by the hash's high bits, so that the shards
    // can be filled side by side, and so many of them that together they are
    // sized to the keys rather than to the next power of two; a slot's place
    // in its shard is by the low bits.
    mutable std::vector<OpenTable<KeySlot>> keyShards_;
    std::size_t ShardOf(std::uint64_t tag) const { return static_cast<std::size_t>((tag * keyShards_.size()) >> 32); }
    OpenTable<KeySlot>& KeyShard(std::uint64_t tag) const { return keyShards_[ShardOf(tag)]; }
    // What the load's split worked out for the index while each line was at
    // hand, by key: the folded hash's tag, and the prefix code (0 for a key
    // under three bytes). Dropped once the indexes stand.
    mutable std::vector<std::uint32_t, UnfilledAllocator<std::uint32_t>> loadTags_;
    mutable std::vector<std::uint32_t, UnfilledAllocator<std::uint32_t>> loadCodes_;
    mutable OpenTable<PrefixSlot, 50> prefixSlots_;
    mutable BucketLists prefixBuckets_;
    // By key, for the long lists loaded whole: sorted by key.
    std::vector<LoadedCount> loadedCounts_;
    std::vector<std::uint32_t> loadedBlocks_;
    // Built on first use, for long lists only.
    mutable std::unordered_map<std::uint32_t, PieceIndex> pieceIndexes_;
};

// Splits the lines of "generate.ai" into the table. Key numbers in the file
// are positions, so when a line is skipped (blank, no "=", "=" first) the
// numbers are renumbered so each still names the key it meant; a number that
// named a skipped line is dropped. A file without skipped lines loads as is.
GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines);
// The same from a file's bytes, kept by the table: one pass, no copy per line.
GeneratorTable SplitGeneratorText(std::string bytes);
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
