// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/generator_table.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "knowledge/hash.h"
#include "knowledge/line_file.h"
#include "knowledge/line_stretches.h"
#include "knowledge/parallel.h"
#include "knowledge/reply_list.h"
#include "text/case_fold.h"

namespace velmor {
namespace {

// Key numbers and list places stay within 30 bits (a list's size field), far
// beyond any chain a conversation grows.
constexpr std::size_t kMostEntries = (std::size_t{1} << 30) - 1;

std::uint32_t Checked(std::size_t n) {
    if (n > kMostEntries) throw std::length_error("word chain over a billion keys or links");
    return static_cast<std::uint32_t>(n);
}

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

std::uint64_t PrefixCode(std::string_view key) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(key[0])) |
           static_cast<std::uint64_t>(static_cast<unsigned char>(key[1])) << 8 |
           static_cast<std::uint64_t>(static_cast<unsigned char>(key[2])) << 16 | std::uint64_t{1} << 24;
}

// The numbers of a list written plainly: each piece a decimal number of
// 32 bits without a leading zero, ";" after each, nothing after the last.
// Such a text is exactly its numbers written out again; any other list is
// kept as its text. Writes them at out (room for one per ";") and gives how
// many, or -1 for a list not so written.
long long ParsePlainList(std::string_view text, std::uint32_t* out) {
    std::uint32_t* at = out;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == ';') {
            if (digits == 0) return -1;
            *at++ = static_cast<std::uint32_t>(value);
            value = 0;
            digits = 0;
            continue;
        }
        if (c < '0' || c > '9' || (digits == 1 && value == 0) || digits == 10) return -1;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > 0xFFFFFFFFu) return -1;
        ++digits;
    }
    return digits == 0 ? at - out : -1;
}

bool ParsePlainList(std::string_view text, std::vector<std::uint32_t>& out) {
    const std::size_t first = out.size();
    out.resize(first + static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')));
    const long long count = ParsePlainList(text, out.data() + first);
    out.resize(count < 0 ? first : first + static_cast<std::size_t>(count));
    return count >= 0;
}

void AppendNumber(std::string& out, std::uint64_t number) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end);
    out += ';';
}

// The numbers written as a list, "5;12;7;", at the end of out, a few
// hundred at a time through a buffer of their own.
void AppendNumbers(std::string& out, std::span<const std::uint32_t> numbers) {
    constexpr std::size_t kBatch = 256;
    char buffer[kBatch * 11];  // ten digits and the ";" at most
    for (std::size_t from = 0; from < numbers.size(); from += kBatch) {
        char* at = buffer;
        for (const std::uint32_t number : numbers.subspan(from, std::min(kBatch, numbers.size() - from))) {
            at = std::to_chars(at, at + 10, number).ptr;
            *at++ = ';';
        }
        out.append(buffer, at);
    }
}

// Whether a ";"-terminated piece of list is exactly text: the list opens
// with "text;" or holds ";text;".
bool ListHoldsPiece(std::string_view list, std::string_view text) {
    const std::string opening = std::string(text) + ";";
    if (list.substr(0, opening.size()) == opening) return true;
    return list.find(";" + opening) != std::string_view::npos;
}

// Whether numbers holds number: a plain loop the compiler runs several
// numbers at a time, since the commonest words' lists hold tens of thousands.
bool HoldsNumber(std::span<const std::uint32_t> numbers, std::uint32_t number) {
    constexpr std::size_t kStep = 16;
    std::size_t k = 0;
    for (; k + kStep <= numbers.size(); k += kStep) {
        bool found = false;
        for (std::size_t j = 0; j < kStep; ++j) found |= numbers[k + j] == number;
        if (found) return true;
    }
    for (; k < numbers.size(); ++k) {
        if (numbers[k] == number) return true;
    }
    return false;
}

}  // namespace

std::uint64_t GeneratorTable::PrefixSlot::HashOf(std::uint64_t entry) { return MixHash(entry >> 32); }

bool GeneratorTable::SameKey(std::uint64_t entry, std::uint64_t tag, std::string_view key) const {
    const std::size_t index = static_cast<std::uint32_t>(entry) - 1;
    return (entry >> 32) == tag && index < size() && SameFolded(Key(index), key);
}

std::string_view GeneratorTable::Key(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : keyEnds_[i - 1];
    return std::string_view(keyText_).substr(begin, keyEnds_[i] - begin);
}

std::span<const std::uint32_t> GeneratorTable::Numbers(std::size_t i) const {
    const ListRef ref = lists_[i];
    if (ref.kind == kGrown) return grown_[ref.at];
    return std::span<const std::uint32_t>(links_).subspan(ref.at, ref.size);
}

bool GeneratorTable::ValueEmpty(std::size_t i) const {
    return lists_[i].kind == kOdd ? lists_[i].size == 0 : Numbers(i).empty();
}

Text GeneratorTable::Value(std::size_t i) const {
    if (lists_[i].kind == kOdd) return odd_[lists_[i].at];
    Text text;
    AppendNumbers(text, Numbers(i));
    return text;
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

void GeneratorTable::NoteChange(std::size_t i) {
    // A key added since the mark goes with its list.
    if (!marked_ || i >= markedKeys_) return;
    const ListRef ref = lists_[i];
    const std::size_t length = ref.kind == kGrown ? grown_[ref.at].size()
                               : ref.kind == kOdd ? odd_[ref.at].size()
                                                  : ref.size;
    changes_.push_back({static_cast<std::uint32_t>(i), ref, length});
}

void GeneratorTable::Mark() {
    marked_ = true;
    markedKeys_ = size();
    changes_.clear();
}

void GeneratorTable::RollBack() {
    if (!marked_) return;
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        lists_[change->index] = change->was;
        if (change->was.kind == kGrown) grown_[change->was.at].resize(change->length);
        if (change->was.kind == kOdd) odd_[change->was.at].resize(change->length);
    }
    changes_.clear();
    // The keys since the mark: out of their prefix buckets (each at its
    // bucket's end, if it got there), then away. A key slot left for one
    // names a key past the end, which no look-up takes.
    for (std::size_t i = size(); i-- > markedKeys_;) {
        const std::string_view key = Key(i);
        if (key.size() < 3) continue;
        const std::uint64_t code = PrefixCode(key);
        const std::uint64_t* entry =
            prefixSlots_.Find(MixHash(code), [code](std::uint64_t e) { return (e >> 32) == code; });
        if (!entry) continue;
        std::vector<std::uint32_t>& bucket = prefixBuckets_[static_cast<std::uint32_t>(*entry)];
        if (!bucket.empty() && bucket.back() == i) bucket.pop_back();
    }
    const std::size_t n = markedKeys_;
    keyText_.resize(n == 0 ? 0 : keyEnds_[n - 1]);
    keyEnds_.resize(n);
    lists_.resize(n);
    spacedBits_.resize((n + 63) / 64);
    if (n % 64 != 0) spacedBits_.back() &= (std::uint64_t{1} << (n % 64)) - 1;
}

std::vector<std::uint32_t>& GeneratorTable::GrownList(std::size_t i) {
    ListRef& ref = lists_[i];
    if (ref.kind == kLoaded) {
        // The first change of a loaded list copies it out, once.
        const std::span<const std::uint32_t> loaded = Numbers(i);
        grown_.emplace_back(loaded.begin(), loaded.end());
        ref = {Checked(grown_.size() - 1), 0, kGrown};
    }
    return grown_[ref.at];
}

Text& GeneratorTable::OddList(std::size_t i) {
    ListRef& ref = lists_[i];
    if (ref.kind != kOdd) {
        odd_.push_back(Value(i));
        ref = {Checked(odd_.size() - 1), 0, kOdd};
    }
    return odd_[ref.at];
}

void GeneratorTable::SetList(std::size_t i, std::string_view text) {
    const std::size_t before = links_.size();
    if (ParsePlainList(text, links_)) {
        lists_[i] = {Checked(before), Checked(links_.size() - before), kLoaded};
    } else {
        odd_.emplace_back(text);
        lists_[i] = {Checked(odd_.size() - 1), Checked(text.size()), kOdd};
    }
}

void GeneratorTable::AddKey(std::string_view key) {
    const auto index = Checked(size());
    if (keyText_.size() + key.size() > 0xFFFFFFFFu) throw std::length_error("word chain keys over 4 GiB");
    const std::size_t bytes = keyText_.size();
    try {
        keyText_ += key;
        keyEnds_.push_back(static_cast<std::uint32_t>(keyText_.size()));
        lists_.emplace_back();
        if (index % 64 == 0) spacedBits_.push_back(0);
        IndexKey(index);  // whose last step puts the key in its bucket
    } catch (...) {
        // An allocation failed part way: the key is not there at all (a key
        // slot made for it names no key).
        keyText_.resize(bytes);
        keyEnds_.resize(index);
        lists_.resize(index);
        spacedBits_.resize((std::size_t{index} + 63) / 64);
        throw;
    }
    if (key.find(' ') != std::string_view::npos) spacedBits_[index / 64] |= std::uint64_t{1} << (index % 64);
}

void GeneratorTable::IndexKey(std::uint32_t index) {
    const std::string_view key = Key(index);
    const std::uint64_t tag = HashFolded(key) >> 32;
    // Of keys equal ignoring case the first stays the one found: keys are
    // indexed in order, and a later one finds the earlier one in place.
    if (keyShards_.empty()) keyShards_.resize(1);
    KeyShard(tag).FindOrAdd(
        tag, [&](std::uint64_t entry) { return SameKey(entry, tag, key); }, tag << 32 | (std::uint64_t{index} + 1));
    if (key.size() >= 3) {
        // The bucket first, so that no slot ever names a bucket not there.
        const std::uint64_t code = PrefixCode(key);
        auto same = [code](std::uint64_t e) { return (e >> 32) == code; };
        const std::uint64_t* entry = prefixSlots_.Find(MixHash(code), same);
        std::uint32_t bucket = 0;
        if (entry) {
            bucket = static_cast<std::uint32_t>(*entry);
        } else {
            prefixBuckets_.emplace_back();
            bucket = static_cast<std::uint32_t>(prefixBuckets_.size() - 1);
            prefixSlots_.Add(MixHash(code), code << 32 | bucket);
        }
        prefixBuckets_[bucket].push_back(index);
    }
}

void GeneratorTable::Append(std::string_view key, std::string_view value) {
    AddKey(key);
    SetList(size() - 1, value);
}

void GeneratorTable::AppendToValue(std::size_t i, std::string_view text) {
    if (text.empty()) return;
    NoteChange(i);
    if (lists_[i].kind != kOdd) {
        std::vector<std::uint32_t> numbers;
        if (ParsePlainList(text, numbers)) {
            std::vector<std::uint32_t>& list = GrownList(i);
            list.insert(list.end(), numbers.begin(), numbers.end());
            return;
        }
    }
    Text& odd = OddList(i);
    odd += text;
    lists_[i].size = Checked(odd.size());
}

void GeneratorTable::AddSuccessor(std::size_t i, std::uint64_t number) {
    if (lists_[i].kind != kOdd && number <= 0xFFFFFFFFu) {
        NoteChange(i);
        GrownList(i).push_back(static_cast<std::uint32_t>(number));
        return;
    }
    // After a tail with no ";" the number joins the tail's piece.
    std::string text;
    AppendNumber(text, number);
    AppendToValue(i, text);
}

long long GeneratorTable::Find(std::string_view key) const {
    const std::uint64_t tag = HashFolded(key) >> 32;
    if (keyShards_.empty()) return -1;
    const std::uint64_t* slot = KeyShard(tag).Find(tag, [&](std::uint64_t entry) { return SameKey(entry, tag, key); });
    return slot ? static_cast<long long>(static_cast<std::uint32_t>(*slot) - 1) : -1;
}

std::span<const std::uint32_t> GeneratorTable::WithPrefix(std::string_view prefix3) const {
    if (prefix3.size() != 3) return {};
    const std::uint64_t code = PrefixCode(prefix3);
    const std::uint64_t* entry =
        prefixSlots_.Find(MixHash(code), [code](std::uint64_t e) { return (e >> 32) == code; });
    if (!entry) return {};
    return prefixBuckets_[static_cast<std::uint32_t>(*entry)];
}

bool GeneratorTable::PrefixIndexSound() const {
    std::size_t held = 0;
    for (const std::vector<std::uint32_t>& items : prefixBuckets_) {
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (items[k] >= size() || Key(items[k]).size() < 3) return false;
            if (k > 0 && (items[k] <= items[k - 1] || PrefixCode(Key(items[k])) != PrefixCode(Key(items[0]))))
                return false;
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

long long GeneratorTable::FirstSpacedFrom(long long from) const {
    if (from < 0) from = 0;
    if (static_cast<std::uint64_t>(from) >= size()) return -1;
    const auto at = static_cast<std::size_t>(from);
    std::uint64_t bits = spacedBits_[at / 64] & (~std::uint64_t{0} << (at % 64));
    for (std::size_t word = at / 64;;) {
        if (bits != 0) {
            const std::size_t key = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
            return static_cast<long long>(key);
        }
        if (++word == spacedBits_.size()) return -1;
        bits = spacedBits_[word];
    }
}

bool GeneratorTable::HoldsSuccessor(std::size_t i, std::uint64_t number) const {
    if (lists_[i].kind == kOdd) {
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
        return ListHoldsPiece(odd_[lists_[i].at], std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    return number <= 0xFFFFFFFFu && HoldsNumber(Numbers(i), static_cast<std::uint32_t>(number));
}

int GeneratorTable::SuccessorSeparators(std::size_t i) const {
    if (lists_[i].kind == kOdd) return CountSeparators(odd_[lists_[i].at], ';');
    // The ";" of all but the last piece, at least 1.
    const std::size_t count = Numbers(i).size();
    return count <= 2 ? 1 : static_cast<int>(count - 1);
}

std::uint64_t GeneratorTable::SuccessorNumber(std::size_t i, long long index) const {
    if (lists_[i].kind == kOdd) {
        const std::optional<std::string_view> piece = ExtractAlternative(odd_[lists_[i].at], index);
        return ParseDecimal(piece.value_or(std::string_view{})).value_or(0);
    }
    // As ExtractAlternative gives: none at 0, past the last piece the last.
    const std::span<const std::uint32_t> numbers = Numbers(i);
    if (numbers.empty() || index == 0) return 0;
    if (index < 0 || static_cast<std::uint64_t>(index) > numbers.size()) return numbers.back();
    return numbers[static_cast<std::size_t>(index - 1)];
}

// ---- loading

// A stretch of lines as a load takes them: first counted, so that every
// stretch knows where its keys, key bytes and numbers go, then split into
// those places side by side; lists kept as text, the start keys and the
// lines skipped (blank, no "=", "=" first) are the stretch's own until the
// stretches are joined.
struct GeneratorTable::Loader {
    std::vector<std::string_view> lines;  // or a stretch's bytes, for ForEachLine
    std::string_view bytes;
    std::size_t keys = 0, keyBytes = 0, numbers = 0, lineCount = 0;
    std::size_t firstKey = 0, firstKeyByte = 0, firstNumber = 0, firstLine = 0;
    std::vector<Text> odd;
    std::vector<std::uint32_t> oddKeys, starts, skipped;

    template <class Visit>
    void ForEach(Visit visit) const {
        if (lines.empty()) ForEachLine(bytes, visit);
        for (const std::string_view line : lines) visit(line);
    }
    void Count() {
        ForEach([&](std::string_view line) {
            ++lineCount;
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos || eq == 0) return;
            ++keys;
            keyBytes += eq;
            numbers +=
                static_cast<std::size_t>(std::count(line.begin() + static_cast<std::ptrdiff_t>(eq), line.end(), ';'));
        });
    }
    void Split(GeneratorTable& table) {
        std::size_t key = firstKey, keyByte = firstKeyByte, number = firstNumber, line = 0;
        ForEach([&](std::string_view text) {
            const std::size_t eq = text.find('=');
            if (eq == std::string_view::npos || eq == 0) {
                skipped.push_back(static_cast<std::uint32_t>(firstLine + line++));
                return;
            }
            ++line;
            const std::string_view name = text.substr(0, eq);
            const std::string_view list = text.substr(eq + 1);
            if (name.find(' ') != std::string_view::npos) starts.push_back(static_cast<std::uint32_t>(key));
            std::memcpy(table.keyText_.data() + keyByte, name.data(), name.size());
            keyByte += name.size();
            table.keyEnds_[key] = static_cast<std::uint32_t>(keyByte);
            const long long count = ParsePlainList(list, table.links_.data() + number);
            if (count >= 0) {
                table.lists_[key] = {static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(count), kLoaded};
                number += static_cast<std::size_t>(count);
            } else {
                // Its numbers' room stays unused.
                table.lists_[key] = {static_cast<std::uint32_t>(odd.size()), Checked(list.size()), kOdd};
                oddKeys.push_back(static_cast<std::uint32_t>(key));
                odd.emplace_back(list);
                number += static_cast<std::size_t>(std::count(list.begin(), list.end(), ';'));
            }
            ++key;
        });
    }
};

void GeneratorTable::Adopt(std::vector<Loader>& parts, std::size_t workers) {
    *this = GeneratorTable{};
    ForEachPart(parts.size(), workers, [&](std::size_t p) { parts[p].Count(); });
    std::size_t keys = 0, keyBytes = 0, numbers = 0, lines = 0;
    for (Loader& part : parts) {
        part.firstKey = keys;
        part.firstKeyByte = keyBytes;
        part.firstNumber = numbers;
        part.firstLine = lines;
        keys += part.keys;
        keyBytes += part.keyBytes;
        numbers += part.numbers;
        lines += part.lineCount;
    }
    if (keyBytes > 0xFFFFFFFFu) throw std::length_error("word chain keys over 4 GiB");
    Checked(keys);
    Checked(numbers);
    Checked(lines);
    // Laid out at once, with room for the keys a conversation learns, so
    // that neither the split nor the first ones learned move anything.
    const std::size_t room = keys + keys / 8 + 1024;
    keyText_.reserve(keyBytes + keyBytes / 8 + 16384);
    keyText_.resize(keyBytes);
    keyEnds_.reserve(room);
    keyEnds_.resize(keys);
    lists_.reserve(room);
    lists_.resize(keys);
    links_.resize(numbers);
    ForEachPart(parts.size(), workers, [&](std::size_t p) { parts[p].Split(*this); });
    std::vector<std::uint32_t> skipped;
    for (Loader& part : parts) {
        for (std::size_t k = 0; k < part.oddKeys.size(); ++k)
            lists_[part.oddKeys[k]].at += static_cast<std::uint32_t>(odd_.size());
        std::move(part.odd.begin(), part.odd.end(), std::back_inserter(odd_));
        starts_.insert(starts_.end(), part.starts.begin(), part.starts.end());
        skipped.insert(skipped.end(), part.skipped.begin(), part.skipped.end());
        part = Loader{};
    }
    // The start keys are the keys with a space, as read.
    spacedBits_.reserve(room / 64 + 1);
    spacedBits_.assign((size() + 63) / 64, 0);
    for (const std::uint32_t start : starts_) spacedBits_[start / 64] |= std::uint64_t{1} << (start % 64);
    if (!skipped.empty()) Renumber(skipped, lines);
}

void GeneratorTable::IndexLoadedKeys() {
    const std::size_t n = size();
    const std::size_t workers = WorkersFor(n, kLinesForWorkers);
    // The keys' hashes first, side by side.
    std::vector<std::uint32_t> tags(n);
    constexpr std::size_t kTagsAPart = 65536;
    ForEachPart((n + kTagsAPart - 1) / kTagsAPart, workers, [&](std::size_t p) {
        for (std::size_t i = p * kTagsAPart; i < std::min(n, (p + 1) * kTagsAPart); ++i) {
            tags[i] = static_cast<std::uint32_t>(HashFolded(Key(i)) >> 32);
        }
    });
    // Shards enough for every worker to own several, so that they come out
    // even, each of at most kShardKeys keys (16,384 slots three quarters
    // full), so that the slots in all follow the keys in steps of a shard
    // instead of doubling; with room for the keys learned later.
    constexpr std::size_t kShardKeys = 12288;
    const std::size_t room = n + n / 8 + 1024;
    const std::size_t shards = workers > 1 ? std::max(workers * 8, (room + kShardKeys - 1) / kShardKeys) : 1;
    keyShards_.assign(shards, {});
    // Worker w fills the shards s with s % workers == w, in key order, so
    // that of keys equal ignoring case the first is the one found; each slot
    // is asked of the memory a few keys ahead of its filling. The prefix
    // buckets fill meanwhile.
    auto placeKeys = [&](std::size_t worker) {
        for (std::size_t s = worker; s < shards; s += workers) keyShards_[s].Reserve((room + shards - 1) / shards);
        constexpr std::size_t kAhead = 16;
        std::size_t ahead[kAhead];
        std::size_t queued = 0;
        auto place = [&](std::size_t index) {
            const std::uint64_t tag = tags[index];
            const std::string_view key = Key(index);
            KeyShard(tag).FindOrAdd(
                tag, [&](std::uint64_t entry) { return SameKey(entry, tag, key); },
                tag << 32 | (std::uint64_t{index} + 1));
        };
        for (std::size_t i = 0; i < n; ++i) {
            if (ShardOf(tags[i]) % workers != worker) continue;
            KeyShard(tags[i]).Prefetch(tags[i]);
            if (queued >= kAhead) place(ahead[queued % kAhead]);
            ahead[queued++ % kAhead] = i;
        }
        for (std::size_t k = queued > kAhead ? queued - kAhead : 0; k < queued; ++k) place(ahead[k % kAhead]);
    };
    auto fillPrefixes = [&] {
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view key = Key(i);
            if (key.size() < 3) continue;
            const std::uint64_t code = PrefixCode(key);
            const auto [entry, made] = prefixSlots_.FindOrAdd(
                MixHash(code), [code](std::uint64_t e) { return (e >> 32) == code; },
                code << 32 | prefixBuckets_.size());
            if (made) prefixBuckets_.emplace_back();
            prefixBuckets_[static_cast<std::uint32_t>(*entry)].push_back(static_cast<std::uint32_t>(i));
        }
    };
    ForEachPart(workers + 1, workers + 1, [&](std::size_t part) {
        if (part == workers) fillPrefixes();
        else placeKeys(part);
    });
}

void GeneratorTable::Renumber(const std::vector<std::uint32_t>& skippedLines, std::size_t lineCount) {
    // The number a key's line number becomes, 0 when its line was skipped;
    // numbers that name no line stay as they are.
    auto renumbered = [&](std::uint64_t number) -> std::uint64_t {
        if (number < 1 || number > lineCount) return number;
        const auto it = std::lower_bound(skippedLines.begin(), skippedLines.end(), number - 1);
        if (it != skippedLines.end() && *it == number - 1) return 0;
        return number - static_cast<std::uint64_t>(it - skippedLines.begin());
    };
    for (std::size_t i = 0; i < size(); ++i) {
        if (lists_[i].kind != kOdd) {
            const std::span<const std::uint32_t> numbers = Numbers(i);
            std::vector<std::uint32_t> out;
            out.reserve(numbers.size());
            for (const std::uint32_t number : numbers) {
                if (const std::uint64_t mapped = renumbered(number)) out.push_back(static_cast<std::uint32_t>(mapped));
            }
            if (!std::equal(out.begin(), out.end(), numbers.begin(), numbers.end())) GrownList(i) = std::move(out);
            continue;
        }
        // A list kept as text: each number piece rewritten, every other piece
        // and an unterminated tail as written.
        std::string_view successors = odd_[lists_[i].at];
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
                if (const std::uint64_t mapped = renumbered(*number)) AppendNumber(out, mapped);
            } else {
                out += piece;
                out += ';';
            }
            successors.remove_prefix(semicolon + 1);
        }
        odd_[lists_[i].at] = out;
        lists_[i].size = Checked(out.size());
    }
}

void GeneratorTable::AdoptFile(FileBytes bytes) {
    std::string_view text = bytes.view();
    text = text.substr(0, text.find('\0'));
    // A big file in stretches, counted and split side by side.
    const std::vector<std::size_t> starts = StretchStarts(text);
    std::vector<Loader> parts(starts.size());
    for (std::size_t p = 0; p < starts.size(); ++p) {
        const std::size_t end = p + 1 < starts.size() ? starts[p + 1] : text.size();
        parts[p].bytes = text.substr(starts[p], end - starts[p]);
    }
    Adopt(parts, WorkersFor(text.size(), kBytesForWorkers));
    parts.clear();
    bytes = FileBytes();
    IndexLoadedKeys();
}

GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines) {
    std::vector<GeneratorTable::Loader> parts(1);
    parts[0].lines.assign(lines.begin(), lines.end());
    GeneratorTable table;
    table.Adopt(parts, 1);
    table.IndexLoadedKeys();
    return table;
}

GeneratorTable SplitGeneratorText(std::string_view bytes) {
    GeneratorTable table;
    table.AdoptFile(FileBytes(std::string(bytes)));
    return table;
}

GeneratorTable LoadGeneratorTable(const NamedFile& file) {
    GeneratorTable table;
    table.AdoptFile(FileBytes::Read(file));
    return table;
}

// ---- saving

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
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '=', '-');
    out += '=';
    if (lists_[i].kind == kOdd) out += odd_[lists_[i].at];
    // Numbers hold no break or NUL; a key or a list's text may.
    const std::size_t numbers = out.size();
    if (lists_[i].kind != kOdd) AppendNumbers(out, Numbers(i));
    CleanLineBytes(out.data() + start, out.data() + numbers);
    out += "\r\n";
}

std::string JoinGeneratorText(const GeneratorTable& table) {
    std::string out;
    for (std::size_t i = 0; i < table.size(); ++i) table.AppendLine(out, i);
    return out;
}

void SaveGeneratorTable(const NamedFile& file, const GeneratorTable& table) {
    WriteWholeFileInPieces(file, [&](SaveBuffer& buffer) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            table.AppendLine(buffer.text, i);
            buffer.Spill();
        }
    });
}

}  // namespace velmor
