// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/generator_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "knowledge/byte_scan.h"
#include "knowledge/hash.h"
#include "knowledge/line_file.h"
#include "knowledge/line_stretches.h"
#include "knowledge/parallel.h"
#include "knowledge/reply_list.h"
#include "text/case_fold.h"

namespace velmor {
namespace {

// Lists at least this long answer from a piece index; shorter ones are
// walked, which is as quick.
constexpr std::size_t kLongList = 512;

bool SameFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto& fold = FoldTable();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && fold[static_cast<unsigned char>(a[i])] != fold[static_cast<unsigned char>(b[i])]) {
            return false;
        }
    }
    return true;
}

std::uint32_t PrefixCode(std::string_view key) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(key[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(key[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(key[2])) << 16 | 1u << 24;
}

// Whether a ";"-terminated piece of list is exactly text: the list opens
// with "text;" or holds ";text;". A search for the whole pattern runs at the
// speed of memory, where a walk stops at every piece.
bool ListHoldsPiece(std::string_view list, std::string_view text) {
    char pattern[26];
    pattern[0] = ';';
    // An empty text may have no data at all: nothing to copy then.
    if (!text.empty()) std::memcpy(pattern + 1, text.data(), text.size());
    pattern[text.size() + 1] = ';';
    const std::string_view opening(pattern + 1, text.size() + 1);
    if (list.substr(0, opening.size()) == opening) return true;
    // A list shorter than the pattern (an empty one may have no data) cannot hold it.
    if (list.size() < text.size() + 2) return false;
    return FindBytes(list, std::string_view(pattern, text.size() + 2)) != std::string_view::npos;
}

std::uint32_t Checked32(std::size_t n) {
    if (n > 0x7FFFFFFFu) throw std::length_error("word chain text over 2 GiB");
    return static_cast<std::uint32_t>(n);
}

}  // namespace

// ---- the piece index of a long list

// A block of a long list whose ";" the index counts; finding a piece reads
// at most one.
constexpr std::size_t kPieceBlock = 1024;

namespace {

// Counts the ";" of part by blocks into before[first...], going on from the
// last block counted there (before[first] is the first block's: none);
// gives the ";" of the whole part.
std::size_t CountBlocks(std::string_view part, std::vector<std::uint32_t>& before, std::size_t first) {
    // The last block counted may have grown since: counted again from its
    // start (lists only grow, so it still lies within the part).
    if (before.size() == first) before.push_back(0);
    std::size_t at = (before.size() - 1 - first) * kPieceBlock;
    std::size_t count = before.back();
    while (part.size() - at > kPieceBlock) {
        count += CountByte(part.substr(at, kPieceBlock), ';');
        at += kPieceBlock;
        before.push_back(static_cast<std::uint32_t>(count));
    }
    return count + CountByte(part.substr(at), ';');
}

// Where the k-th (1-based, at most the part's) ";" of a part so counted stands.
std::size_t NthEnd(std::span<const std::uint32_t> before, std::string_view part, std::size_t k) {
    // The last block with fewer than k ";" before it holds the k-th.
    const auto after = std::upper_bound(before.begin(), before.end(), static_cast<std::uint32_t>(k - 1));
    const auto block = static_cast<std::size_t>(after - before.begin()) - 1;
    const std::size_t at = block * kPieceBlock;
    return at + NthByte(part.substr(at), ';', k - before[block]);
}

}  // namespace

void GeneratorTable::PartIndex::Extend(std::string_view part) { ends = CountBlocks(part, before, 0); }

std::string_view GeneratorTable::CountedList::Piece(std::size_t k) const {
    // A loaded part with a tail ends with a ";", so every piece lies in one part.
    const bool inLoaded = k <= loadedEnds;
    const std::string_view part = inLoaded ? list.loaded : list.tail;
    const std::span<const std::uint32_t> before = inLoaded ? loadedBlocks : std::span<const std::uint32_t>(tail->before);
    if (!inLoaded) k -= loadedEnds;
    const std::size_t start = k == 1 ? 0 : NthEnd(before, part, k - 1) + 1;
    return part.substr(start, NthEnd(before, part, k) - start);
}

std::uint64_t GeneratorTable::NumberSlot::HashOf(std::uint32_t number) { return MixHash(number); }

std::uint64_t GeneratorTable::PrefixSlot::HashOf(std::uint64_t entry) { return MixHash(entry >> 32); }

// ---- the table

std::string_view GeneratorTable::FileView(Ref ref) const {
    if (ref.length == 0) return {};
    return file_.view().substr(ref.offset, ref.length);
}

std::string_view GeneratorTable::View(Ref ref, const std::string& own) const {
    if (ref.length & kOwn) return std::string_view(own).substr(ref.offset, ref.length & ~kOwn);
    return FileView(ref);
}

GeneratorTable::ListParts GeneratorTable::List(std::size_t i) const {
    const Ref ref = values_[i];
    if (!(ref.length & kOwn)) return {FileView(ref), {}};
    const GrownList& grown = grown_[ref.offset];
    return {FileView(grown.loaded), grown.tail};
}

Text GeneratorTable::Value(std::size_t i) const {
    const ListParts list = List(i);
    Text whole;
    whole.reserve(list.size());
    whole += list.loaded;
    whole += list.tail;
    return whole;
}

std::vector<Text> GeneratorTable::GeneratorKeys() const {
    std::vector<Text> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) out.emplace_back(Key(i));
    return out;
}

std::vector<Text> GeneratorTable::GeneratorValues() const {
    std::vector<Text> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) out.push_back(Value(i));
    return out;
}

void GeneratorTable::PlaceKeySlot(std::uint32_t index, std::uint64_t tag) const {
    // The first of keys equal ignoring case is the one found, whatever
    // order they are placed in. The key itself is read only when a hash
    // matches.
    const auto [slot, added] = KeyShard(tag).FindOrAdd(
        tag,
        [&](std::uint64_t entry) {
            return (entry >> 32) == tag && SameFolded(Key(static_cast<std::uint32_t>(entry) - 1), Key(index));
        },
        tag << 32 | (std::uint64_t{index} + 1));
    if (!added && index < static_cast<std::uint32_t>(*slot) - 1) *slot = tag << 32 | (std::uint64_t{index} + 1);
}

void GeneratorTable::IndexKey(std::uint32_t index, std::string_view key) const {
    PlaceKeySlot(index, HashFolded(key) >> 32);
    if (key.size() >= 3) {
        const std::uint64_t code = PrefixCode(key);
        const auto [entry, made] = prefixSlots_.FindOrAdd(
            MixHash(code), [code](std::uint64_t e) { return (e >> 32) == code; }, code << 32 | prefixBuckets_.size());
        if (made) prefixBuckets_.Add();
        prefixBuckets_.Append(static_cast<std::uint32_t>(*entry), index);
    }
}

bool GeneratorTable::PrefixIndexSound() const {
    if (!indexed_) return true;
    if (!prefixBuckets_.Sound()) return false;
    std::size_t held = 0;
    for (std::uint32_t bucket = 0; bucket < prefixBuckets_.size(); ++bucket) {
        const auto items = prefixBuckets_[bucket];
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (items[k] >= size() || Key(items[k]).size() < 3) return false;
            if (k > 0 && (items[k] <= items[k - 1] || PrefixCode(Key(items[k])) != PrefixCode(Key(items[0])))) return false;
        }
        held += items.size();
    }
    std::size_t prefixed = 0;
    for (std::uint32_t i = 0; i < size(); ++i) {
        if (Key(i).size() < 3) continue;
        ++prefixed;
        const auto items = WithPrefix(Key(i).substr(0, 3));
        if (!std::binary_search(items.begin(), items.end(), i)) return false;
    }
    return held == prefixed;
}

void GeneratorTable::AddKey(Ref ref, std::string_view key) {
    const auto index = static_cast<std::uint32_t>(keys_.size());
    if (index == 0xFFFFFFFEu) throw std::length_error("word chain over 4 billion keys");
    if (index % 64 == 0) {
        spacedBits_.push_back(0);
        if (index % 4096 == 0) spacedWords_.push_back(0);
    }
    if (key.find(' ') != std::string_view::npos) {
        spacedBits_[index / 64] |= std::uint64_t{1} << (index % 64);
        spacedWords_[index / 4096] |= std::uint64_t{1} << (index / 64 % 64);
    }
    keys_.push_back(ref);
    if (indexed_) IndexKey(index, key);
}

void GeneratorTable::Append(std::string_view key, std::string_view value) {
    const Ref keyRef{Checked32(keyStore_.size()), Checked32(key.size()) | kOwn};
    keyStore_ += key;
    AddKey(keyRef, key);
    Ref valueRef{};
    if (!value.empty()) {
        valueRef = {static_cast<std::uint32_t>(grown_.size()), kOwn};
        grown_.push_back({{0, 0}, Text(value)});
    }
    values_.push_back(valueRef);
}

void GeneratorTable::AppendToValue(std::size_t i, std::string_view text) {
    Ref& ref = values_[i];
    if (!(ref.length & kOwn)) {
        // The first time a list from the file grows, a long one that ends
        // with its ";" stays where it is and gains a tail; any other is
        // copied to a text of its own, with room to grow on.
        const std::string_view loaded = FileView(ref);
        GrownList grown;
        if (!loaded.empty() && loaded.back() == ';' && LoadedCountOf(i) != nullptr) {
            grown.loaded = ref;
            grown.tail.reserve(text.size() + 64);
        } else {
            grown.tail.reserve(loaded.size() + loaded.size() / 8 + text.size() + 64);
            grown.tail = loaded;
        }
        grown_.push_back(std::move(grown));
        ref = {static_cast<std::uint32_t>(grown_.size() - 1), kOwn};
    }
    grown_[ref.offset].tail += text;
    const auto found = pieceIndexes_.find(static_cast<std::uint32_t>(i));
    if (found != pieceIndexes_.end() && found->second.built) {
        // The index of a tail; a list copied out just now had none built
        // (a list as loaded is never indexed), so it is counted whole.
        found->second.tail.Extend(grown_[ref.offset].tail);
    }
}

long long GeneratorTable::Find(std::string_view key) const {
    BuildIndexes();
    const std::uint64_t tag = HashFolded(key) >> 32;
    const std::uint64_t* slot = KeyShard(tag).Find(tag, [&](std::uint64_t entry) {
        return (entry >> 32) == tag && SameFolded(Key(static_cast<std::uint32_t>(entry) - 1), key);
    });
    return slot ? static_cast<long long>(static_cast<std::uint32_t>(*slot) - 1) : -1;
}

std::span<const std::uint32_t> GeneratorTable::WithPrefix(std::string_view prefix3) const {
    if (prefix3.size() != 3) return {};
    BuildIndexes();
    const std::uint64_t code = PrefixCode(prefix3);
    const std::uint64_t* entry = prefixSlots_.Find(MixHash(code), [code](std::uint64_t e) { return (e >> 32) == code; });
    if (!entry) return {};
    return prefixBuckets_[static_cast<std::uint32_t>(*entry)];
}

long long GeneratorTable::FirstSpacedFrom(long long from) const {
    if (from < 0) from = 0;
    if (static_cast<std::uint64_t>(from) >= keys_.size()) return -1;
    const auto at = static_cast<std::size_t>(from);
    const std::size_t word = at / 64;
    if (const std::uint64_t bits = spacedBits_[word] & (~std::uint64_t{0} << (at % 64))) {
        return static_cast<long long>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
    }
    // The next word with a start key in it, found by the words' own bits.
    for (std::size_t next = word + 1; next / 64 < spacedWords_.size(); next = (next / 64 + 1) * 64) {
        const std::uint64_t words = spacedWords_[next / 64] & (~std::uint64_t{0} << (next % 64));
        if (words == 0) continue;
        const std::size_t w = next / 64 * 64 + static_cast<std::size_t>(__builtin_ctzll(words));
        return static_cast<long long>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(spacedBits_[w])));
    }
    return -1;
}

const GeneratorTable::LoadedCount* GeneratorTable::LoadedCountOf(std::size_t i) const {
    const auto at = std::lower_bound(loadedCounts_.begin(), loadedCounts_.end(), i,
                                     [](const LoadedCount& count, std::size_t key) { return count.index < key; });
    return at != loadedCounts_.end() && at->index == i ? &*at : nullptr;
}

// A long list of the table's own is indexed the second time it is looked
// at: one look is a walk, as quick as building the index, and most long
// lists are looked at once or many times. The tail of a loaded list is
// indexed at once, the walks taking one part only.
std::optional<GeneratorTable::CountedList> GeneratorTable::Counted(std::size_t i, bool look) const {
    CountedList counted;
    counted.list = List(i);
    if (counted.list.size() < kLongList) return std::nullopt;
    if (!counted.list.loaded.empty()) {
        // Every loaded part of a long list was counted: a loaded list keeps a
        // tail only when it was.
        const LoadedCount* loaded = LoadedCountOf(i);
        if (loaded == nullptr) return std::nullopt;
        // A block counted for every kPieceBlock bytes begun, as CountBlocks does.
        const std::size_t blocks = (counted.list.loaded.size() - 1) / kPieceBlock + 1;
        counted.loadedBlocks = std::span<const std::uint32_t>(loadedBlocks_).subspan(loaded->firstBlock, blocks);
        counted.loadedEnds = loaded->ends;
        if (counted.list.tail.empty()) return counted;
    }
    const auto [it, made] = pieceIndexes_.try_emplace(static_cast<std::uint32_t>(i));
    PieceIndex& pieces = it->second;
    if (!pieces.built) {
        if (counted.list.loaded.empty() && (made || !look)) return std::nullopt;
        pieces.built = true;
        pieces.tail.Extend(counted.list.tail);
    }
    counted.tail = &pieces.tail;
    return counted;
}

bool GeneratorTable::HoldsSuccessor(std::size_t i, std::uint64_t number) const {
    const ListParts list = List(i);
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    // A loaded part in use ends with a ";": no piece lies across the parts.
    auto holds = [&] { return ListHoldsPiece(list.loaded, text) || ListHoldsPiece(list.tail, text); };
    if (list.size() < kLongList || number >= NumberSlot::kFree) return holds();
    PieceIndex& pieces = pieceIndexes_[static_cast<std::uint32_t>(i)];
    const auto n = static_cast<std::uint32_t>(number);
    auto same = [n](std::uint32_t known) { return known == n; };
    if (pieces.held.Find(MixHash(n), same) != nullptr) return true;
    if (!holds()) return false;
    pieces.held.FindOrAdd(MixHash(n), same, n);
    return true;
}

void GeneratorTable::AddSuccessor(std::size_t i, std::uint64_t number) {
    char text[24];
    const auto [end, ec] = std::to_chars(text, text + sizeof text - 1, number);
    *end = ';';
    // After a tail with no ";" the number joins the tail's piece instead of
    // making one of its own.
    const ListParts before = List(i);
    const bool ownPiece = before.size() == 0 || before.Last() == ';';
    AppendToValue(i, std::string_view(text, static_cast<std::size_t>(end + 1 - text)));
    if (ownPiece && List(i).size() >= kLongList && number < NumberSlot::kFree) {
        const auto n = static_cast<std::uint32_t>(number);
        pieceIndexes_[static_cast<std::uint32_t>(i)].held.FindOrAdd(
            MixHash(n), [n](std::uint32_t known) { return known == n; }, n);
    }
}

int GeneratorTable::SuccessorSeparators(std::size_t i) const {
    if (const auto counted = Counted(i, true)) {
        const std::size_t count = counted->Ends() - (counted->list.Last() == ';' ? 1 : 0);
        return count == 0 ? 1 : static_cast<int>(count);
    }
    return CountSeparators(List(i).Whole(), ';');
}

std::optional<std::string_view> GeneratorTable::SuccessorAlternative(std::size_t i, long long index) const {
    // The look that counted was the count of its separators just before.
    const auto counted = Counted(i, false);
    if (!counted) return ExtractAlternative(List(i).Whole(), index);
    // As the walk of ExtractAlternative ends: the index-th piece; past the
    // last piece, that piece again, or an empty text when a tail follows it.
    const std::size_t m = counted->Ends();
    if (index == 0) return std::string_view{};
    if (index > 0 && static_cast<std::uint64_t>(index) <= m) return counted->Piece(static_cast<std::size_t>(index));
    if (m == 0 || counted->list.Last() != ';') return std::string_view{};
    return counted->Piece(m);
}

struct GeneratorTable::SplitPart {
    std::size_t from = 0;  // the stretch of the file's bytes, cut at a NUL
    std::size_t to = 0;
    bool cut = false;      // the text ends in this stretch: none after it counts
    std::uint32_t firstLine = 0;
    std::uint32_t lines = 0;
    std::vector<std::uint32_t> spaced;   // the lines of keys with a space
    std::vector<std::uint32_t> skipped;  // the lines skipped
    // The long lists' counts, by line, their blocks in the part's own.
    std::vector<LoadedCount> longs;
    std::vector<std::uint32_t> blocks;
};

void GeneratorTable::TakeLine(SplitPart& part, std::string_view line, std::uint32_t at) {
    // A line skipped (blank, no "=", "=" first) leaves its place unfilled,
    // to be closed up once every part is done.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        part.skipped.push_back(at);
        return;
    }
    const std::string_view key = line.substr(0, eq);
    const auto offset = static_cast<std::uint32_t>(line.data() - file_.data());
    if (key.find(' ') != std::string_view::npos) part.spaced.push_back(at);
    keys_[at] = {offset, Checked32(eq)};
    values_[at] = {static_cast<std::uint32_t>(offset + eq + 1), Checked32(line.size() - eq - 1)};
    // Hashed for the index while the key is in cache.
    loadTags_[at] = static_cast<std::uint32_t>(HashFolded(key) >> 32);
    loadCodes_[at] = key.size() >= 3 ? PrefixCode(key) : 0;
    // And a long list counted while it is in cache, so that no turn reads
    // it whole to find one piece.
    const std::string_view list = line.substr(eq + 1);
    if (list.size() >= kLongList) {
        const auto first = static_cast<std::uint32_t>(part.blocks.size());
        part.longs.push_back({at, first, static_cast<std::uint32_t>(CountBlocks(list, part.blocks, first))});
    }
}

void GeneratorTable::Adopt(FileBytes bytes, std::vector<SplitPart>& parts, std::size_t workers,
                           const std::function<void(SplitPart&)>& split) {
    if (bytes.size() > 0xFFFFFFFFu) throw std::length_error("word chain file over 4 GiB");
    *this = GeneratorTable{};
    file_ = std::move(bytes);
    std::uint64_t lines = 0;
    for (SplitPart& part : parts) {
        part.firstLine = static_cast<std::uint32_t>(lines);
        lines += part.lines;
    }
    if (lines >= 0xFFFFFFFEu) throw std::length_error("word chain over 4 billion keys");
    // Sized with room for the keys a conversation learns, so that the first
    // ones move nothing (memory reserved and not yet written costs nothing),
    // and laid out unwritten: each part fills its own lines.
    const std::size_t room = lines + lines / 8 + 1024;
    keys_.reserve(room);
    values_.reserve(room);
    keys_.resize(lines);
    values_.resize(lines);
    loadTags_.resize(lines);
    loadCodes_.resize(lines);
    ForEachPart(parts.size(), workers, [&](std::size_t p) { split(parts[p]); });

    std::vector<std::uint32_t> skipped;
    std::size_t spaced = 0;
    for (const SplitPart& part : parts) {
        skipped.insert(skipped.end(), part.skipped.begin(), part.skipped.end());
        spaced += part.spaced.size();
    }
    // The keys close up over the skipped lines; a start key's number is its
    // line's less the lines skipped before it.
    if (!skipped.empty()) {
        std::size_t kept = 0;
        std::size_t next = 0;
        for (std::size_t line = 0; line < lines; ++line) {
            if (next < skipped.size() && skipped[next] == line) {
                ++next;
                continue;
            }
            keys_[kept] = keys_[line];
            values_[kept] = values_[line];
            loadTags_[kept] = loadTags_[line];
            loadCodes_[kept] = loadCodes_[line];
            ++kept;
        }
        keys_.resize(kept);
        values_.resize(kept);
        loadTags_.resize(kept);
        loadCodes_.resize(kept);
    }
    const std::size_t n = keys_.size();
    spacedBits_.reserve(room / 64 + 1);
    spacedWords_.reserve(room / 4096 + 1);
    spacedBits_.assign((n + 63) / 64, 0);
    spacedWords_.assign((n + 4095) / 4096, 0);
    // The start keys are the keys with a space, as read.
    starts_.reserve(spaced);
    std::size_t before = 0;
    for (const SplitPart& part : parts) {
        for (const std::uint32_t line : part.spaced) {
            while (before < skipped.size() && skipped[before] < line) ++before;
            const auto index = static_cast<std::uint32_t>(line - before);
            starts_.push_back(index);
            spacedBits_[index / 64] |= std::uint64_t{1} << (index % 64);
            spacedWords_[index / 4096] |= std::uint64_t{1} << (index / 64 % 64);
        }
    }
    std::size_t longs = 0;
    std::size_t blocks = 0;
    for (const SplitPart& part : parts) {
        longs += part.longs.size();
        blocks += part.blocks.size();
    }
    loadedCounts_.reserve(longs);
    loadedBlocks_.reserve(blocks);
    before = 0;
    for (const SplitPart& part : parts) {
        for (LoadedCount count : part.longs) {
            while (before < skipped.size() && skipped[before] < count.index) ++before;
            count.index -= static_cast<std::uint32_t>(before);
            count.firstBlock += static_cast<std::uint32_t>(loadedBlocks_.size());
            loadedCounts_.push_back(count);
        }
        loadedBlocks_.insert(loadedBlocks_.end(), part.blocks.begin(), part.blocks.end());
    }
    parts.clear();
    if (!skipped.empty()) Renumber(skipped, lines);
}

namespace {

// A word chain of kBytesForWorkers is counted, kLinesForWorkers lines are
// split, and as many keys indexed, by workers side by side.
constexpr std::size_t kKeysForWorkers = kLinesForWorkers;
// The stretches of bytes the workers take one at a time: many for each
// worker, so that they come out even where lines are short in one part of a
// file and long in another (as in a chain that has learned for long), and
// what a stretch read is given back soon.
constexpr std::size_t kStretchesPerWorker = 16;
constexpr std::size_t kLeastStretch = std::size_t{1} << 18;

}  // namespace

void GeneratorTable::AdoptFile(FileBytes bytes) {
    const std::string_view all = bytes.view();
    const std::vector<std::size_t> starts =
        StretchStarts(all, std::max(kLeastStretch, all.size() / (kMostWorkers * kStretchesPerWorker)));
    std::vector<SplitPart> parts(starts.size());
    // First each stretch's lines are counted (and the text's end found), so
    // that every part knows where its keys go; each pass gives the bytes it
    // read back to a mapped file, so that the chain costs the process its
    // tables only, the file staying in the system's cache for the few lines
    // a conversation reads again.
    // A chain too small to be counted by workers stays mapped between the
    // passes: reading it twice costs less than faulting it in again.
    const std::size_t counters = WorkersFor(all.size(), kBytesForWorkers);
    ForEachPart(parts.size(), counters, [&](std::size_t p) {
        SplitPart& part = parts[p];
        part.from = starts[p];
        part.to = p + 1 < starts.size() ? starts[p + 1] : all.size();
        const std::size_t nul = all.substr(part.from, part.to - part.from).find('\0');
        if (nul != std::string_view::npos) {
            part.to = part.from + nul;
            part.cut = true;
        }
        part.lines = Checked32(CountLines(all.substr(part.from, part.to - part.from)));
        if (counters > 1) bytes.Release(part.from, part.to);
    });
    std::size_t used = 0;
    while (used < parts.size() && !parts[used].cut) ++used;
    parts.resize(std::min(used + 1, parts.size()));
    std::size_t lines = 0;
    for (const SplitPart& part : parts) lines += part.lines;
    const FileBytes& held = file_;
    Adopt(std::move(bytes), parts, WorkersFor(lines, kLinesForWorkers), [&](SplitPart& part) {
        std::uint32_t at = part.firstLine;
        ForEachLine(all.substr(part.from, part.to - part.from),
                    [&](std::string_view line) { TakeLine(part, line, at++); });
        held.Release(part.from, part.to);
    });
    // Lines split at every break, cut at the NUL: none holds either.
    fileIsClean_ = true;
}

void GeneratorTable::BuildIndexesNow() const {
    const std::size_t n = keys_.size();
    // Keys learned since the load were not hashed by its split.
    for (std::size_t i = loadTags_.size(); i < n; ++i) {
        const std::string_view key = Key(i);
        loadTags_.push_back(static_cast<std::uint32_t>(HashFolded(key) >> 32));
        loadCodes_.push_back(key.size() >= 3 ? PrefixCode(key) : 0);
    }
    const std::size_t parts = WorkersFor(n, kKeysForWorkers);
    // With room for the keys learned later, so the first ones grow nothing;
    // shards enough for every part to own several, so they come out even,
    // and of kShardKeys keys each at most (16,384 slots three quarters
    // full), so that the slots in all follow the keys in steps of a shard
    // instead of doubling.
    constexpr std::size_t kShardKeys = 12288;
    const std::size_t room = n + n / 8 + 1024;
    const std::size_t shards = parts > 1 ? std::max(parts * 8, (room + kShardKeys - 1) / kShardKeys) : 1;
    keyShards_.assign(shards, {});
    const std::size_t shardRoom = (room + shards - 1) / shards;

    // Part p places the keys of the shards s with s % (parts - 1) == p - 1,
    // in key order, so that of keys equal ignoring case the first is the
    // one kept; part 0 lays out the prefix buckets meanwhile.
    auto placeKeys = [&](std::size_t part, std::size_t of) {
        // Each slot asked for a few keys ahead of its placing, so the
        // table's memory is fetched while other keys are looked at.
        constexpr std::size_t kAhead = 16;
        std::uint32_t ahead[kAhead];
        for (std::size_t s = part; s < keyShards_.size(); s += of) keyShards_[s].Reserve(shardRoom);
        std::size_t queued = 0;
        std::size_t placed = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t tag = loadTags_[i];
            // In 64 bits: a table of one shard shifts its 32-bit tags by 32.
            if (of > 1 && ShardOf(tag) % of != part) continue;
            KeyShard(tag).Prefetch(tag);
            if (queued - placed == kAhead) {
                const std::uint32_t index = ahead[placed % kAhead];
                PlaceKeySlot(index, loadTags_[index]);
                ++placed;
            }
            ahead[queued++ % kAhead] = static_cast<std::uint32_t>(i);
        }
        for (; placed < queued; ++placed) {
            const std::uint32_t index = ahead[placed % kAhead];
            PlaceKeySlot(index, loadTags_[index]);
        }
    };
    auto layPrefixes = [&] {
        // The codes become bucket numbers + 1 as the buckets are counted.
        prefixSlots_.Reserve(1024);
        std::vector<std::uint32_t> sizes;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t code = loadCodes_[i];
            if (code == 0) continue;
            const auto [entry, made] = prefixSlots_.FindOrAdd(
                MixHash(code), [code](std::uint64_t e) { return (e >> 32) == code; },
                std::uint64_t{code} << 32 | sizes.size());
            if (made) sizes.push_back(0);
            const auto bucket = static_cast<std::uint32_t>(*entry);
            ++sizes[bucket];
            loadCodes_[i] = bucket + 1;
        }
        prefixBuckets_.Layout(sizes);
        for (std::size_t i = 0; i < n; ++i) {
            if (loadCodes_[i] != 0) prefixBuckets_.Fill(loadCodes_[i] - 1, static_cast<std::uint32_t>(i));
        }
    };
    if (parts == 1) {
        placeKeys(0, 1);
        layPrefixes();
    } else {
        ForEachPart(parts, parts, [&](std::size_t p) {
            if (p == 0) layPrefixes();
            else placeKeys(p - 1, parts - 1);
        });
    }
    loadTags_ = {};
    loadCodes_ = {};
    indexed_ = true;
}

// Key numbers in the file are line numbers; with lines skipped, each number
// is rewritten to the key's place, or dropped when it named a skipped line.
// Pieces that are not numbers, and an unterminated tail, stay as written.
void GeneratorTable::Renumber(const std::vector<std::uint32_t>& skippedLines, std::size_t lineCount) {
    auto newNumber = [&](std::uint64_t number) -> long long {
        const std::uint64_t line = number - 1;
        const auto it = std::lower_bound(skippedLines.begin(), skippedLines.end(), line);
        if (it != skippedLines.end() && *it == line) return 0;
        return static_cast<long long>(number) - (it - skippedLines.begin());
    };
    for (std::size_t i = 0; i < size(); ++i) {
        // Read as loaded, each list in one part.
        std::string_view successors = List(i).Whole();
        Text out;
        while (true) {
            const std::size_t semicolon = successors.find(';');
            if (semicolon == std::string_view::npos) {
                out += successors;
                break;
            }
            const std::string_view piece = successors.substr(0, semicolon);
            const std::optional<std::uint64_t> number = ParseDecimal(piece);
            if (number && *number >= 1 && *number <= lineCount) {
                const long long mapped = newNumber(*number);
                if (mapped > 0) {
                    char digits[24];
                    const auto [end, e2] = std::to_chars(digits, digits + sizeof digits, mapped);
                    out.append(digits, end);
                    out += ';';
                }
            } else {
                out += piece;
                out += ';';
            }
            successors.remove_prefix(semicolon + 1);
        }
        if (out != List(i).Whole()) {
            grown_.push_back({{0, 0}, std::move(out)});
            values_[i] = {static_cast<std::uint32_t>(grown_.size() - 1), kOwn};
        }
    }
    // A list rewritten is no longer the one the load counted.
    std::erase_if(loadedCounts_, [&](const LoadedCount& count) { return (values_[count.index].length & kOwn) != 0; });
}



GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines) {
    // The lines side by side in one text, each taken whole whatever it holds.
    std::size_t total = 0;
    for (const Text& line : lines) total += line.size();
    std::string joined;
    joined.reserve(total);
    for (const Text& line : lines) joined += line;
    FileBytes bytes(std::move(joined));
    GeneratorTable table;
    const std::string_view text = bytes.view();
    std::vector<GeneratorTable::SplitPart> parts(1);
    parts[0].lines = Checked32(lines.size());
    table.Adopt(std::move(bytes), parts, 1, [&](GeneratorTable::SplitPart& part) {
        std::size_t at = 0;
        for (std::uint32_t i = 0; i < part.lines; ++i) {
            table.TakeLine(part, text.substr(at, lines[i].size()), i);
            at += lines[i].size();
        }
    });
    table.fileIsClean_ = !HoldsBreakOrNul(text);
    return table;
}

GeneratorTable SplitGeneratorText(std::string bytes) {
    GeneratorTable table;
    table.AdoptFile(FileBytes(std::move(bytes)));
    return table;
}

GeneratorTable LoadGeneratorTable(const NamedFile& file) {
    GeneratorTable table;
    table.AdoptFile(FileBytes::Read(file));
    return table;
}

std::vector<Text> BuildGeneratorLines(const GeneratorTable& table) {
    std::vector<Text> lines;
    lines.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        Text line(table.Key(i));
        std::replace(line.begin(), line.end(), '=', '-');
        line += '=';
        line += table.Value(i);
        lines.push_back(std::move(line));
    }
    return lines;
}

void GeneratorTable::AppendLine(std::string& out, std::size_t i) const {
    const std::size_t start = out.size();
    out += Key(i);
    // A key read from a file holds no "=" and, from a whole file, no break
    // or NUL either: only learned keys and lists need the care.
    if (keys_[i].length & kOwn) std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '=', '-');
    out += '=';
    const ListParts list = List(i);
    out += list.loaded;
    out += list.tail;
    if (!IsCleanFileText(keys_[i]) || !IsCleanFileText(values_[i])) {
        CleanLineBytes(out.data() + start, out.data() + out.size());
    }
    out += "\r\n";
}

std::size_t GeneratorTable::AppendLines(std::string& out, std::size_t i, std::size_t bytes) const {
    // A run of lines unchanged since the load: each key, "=" and list lie
    // one after another in the file with CR LF after them, so the file's
    // bytes are what the save writes.
    const std::string_view file = fileIsClean_ ? file_.view() : std::string_view{};
    const std::size_t from = keys_[i].offset;
    std::size_t at = from;
    std::size_t j = i;
    while (j < size() && at - from < bytes) {
        const Ref key = keys_[j];
        const Ref value = values_[j];
        if (file.empty() || ((key.length | value.length) & kOwn) || key.offset != at ||
            value.offset != key.offset + key.length + 1) break;
        const std::size_t end = std::size_t{value.offset} + value.length;
        if (end + 2 > file.size() || file[end] != '\r' || file[end + 1] != '\n') break;
        at = end + 2;
        ++j;
    }
    if (j == i) {
        AppendLine(out, i);
        return i + 1;
    }
    out.append(file.substr(from, at - from));
    // A save reads the chain's bytes once: they go back to the file's cache
    // as they are copied, as after the load.
    file_.Release(from, at);
    return j;
}

std::string JoinGeneratorText(const GeneratorTable& table) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < table.size(); ++i) total += table.Key(i).size() + table.ValueSize(i) + 3;
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < table.size();) i = table.AppendLines(out, i, total);
    return out;
}

void SaveGeneratorTable(const NamedFile& file, const GeneratorTable& table) {
    WriteWholeFileInPieces(file, [&](SaveBuffer& buffer) {
        // Runs of a piece's size at most, so the buffer stays that small.
        for (std::size_t i = 0; i < table.size();) {
            i = table.AppendLines(buffer.text, i, std::size_t{1} << 20);
            buffer.Spill();
        }
    });
}

}  // namespace velmor
