// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/generator_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "knowledge/hash.h"
#include "knowledge/line_file.h"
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
    return ::memmem(list.data(), list.size(), pattern, text.size() + 2) != nullptr;
}

std::uint32_t Checked32(std::size_t n) {
    if (n > 0x7FFFFFFFu) throw std::length_error("word chain text over 2 GiB");
    return static_cast<std::uint32_t>(n);
}

}  // namespace

// ---- the piece index of a long list

void GeneratorTable::PieceIndex::Extend(std::string_view list) {
    const char* const data = list.data();
    std::size_t at = scanned;
#if defined(__SSE2__)
    // Sixteen bytes at a time: one compare finds every ";" among them.
    const __m128i semicolon = _mm_set1_epi8(';');
    for (; at + 16 <= list.size(); at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, semicolon))); mask != 0;
             mask &= mask - 1) {
            ends.push_back(static_cast<std::uint32_t>(at + static_cast<std::size_t>(__builtin_ctz(mask))));
        }
    }
#endif
    for (; at < list.size(); ++at) {
        if (data[at] == ';') ends.push_back(static_cast<std::uint32_t>(at));
    }
    scanned = list.size();
}

std::uint64_t GeneratorTable::NumberSlot::HashOf(std::uint32_t number) { return MixHash(number); }

// The numbers of the pieces from numbered on, each exactly its decimal text
// (no sign, no leading zero, below 2^32 - 1); other pieces name none.
void GeneratorTable::PieceIndex::Number(std::string_view list) {
    std::size_t start = numbered;
    while (true) {
        const std::size_t semicolon = list.find(';', start);
        if (semicolon == std::string_view::npos) break;
        const std::string_view piece = list.substr(start, semicolon - start);
        start = semicolon + 1;
        if (piece.empty() || piece.size() > 10 || (piece.size() > 1 && piece[0] == '0')) continue;
        std::uint64_t value = 0;
        bool digits = true;
        for (char c : piece) {
            digits = digits && c >= '0' && c <= '9';
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (!digits || value >= NumberSlot::kFree) continue;
        const auto number = static_cast<std::uint32_t>(value);
        numbers.FindOrAdd(MixHash(number), [number](std::uint32_t n) { return n == number; }, number);
    }
    numbered = start;
}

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

std::string_view GeneratorTable::Value(std::size_t i) const {
    const Ref ref = values_[i];
    if (ref.length & kOwn) return grown_[ref.offset];
    return FileView(ref);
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
    for (std::size_t i = 0; i < size(); ++i) out.emplace_back(Value(i));
    return out;
}

void GeneratorTable::PlaceKeySlot(std::uint32_t index, std::uint64_t tag) const {
    // The first of keys equal ignoring case is the one found, whatever
    // order they are placed in. The key itself is read only when a hash
    // matches.
    const auto [slot, added] = slots_.FindOrAdd(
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
        prefixBuckets_.Edit(static_cast<std::uint32_t>(*entry)).push_back(index);
    }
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
        grown_.emplace_back(value);
    }
    values_.push_back(valueRef);
}

void GeneratorTable::AppendToValue(std::size_t i, std::string_view text) {
    Ref& ref = values_[i];
    if (!(ref.length & kOwn)) {
        // A list from the file moves to a store of its own the first time it grows.
        Text grown(FileView(ref));
        grown_.push_back(std::move(grown));
        ref = {static_cast<std::uint32_t>(grown_.size() - 1), kOwn};
    }
    Text& list = grown_[ref.offset];
    list += text;
    const auto found = pieceIndexes_.find(static_cast<std::uint32_t>(i));
    if (found != pieceIndexes_.end()) {
        if (found->second.built) found->second.Extend(list);
        if (found->second.counting) found->second.Number(list);
    }
}

long long GeneratorTable::Find(std::string_view key) const {
    BuildIndexes();
    const std::uint64_t tag = HashFolded(key) >> 32;
    const std::uint64_t* slot = slots_.Find(tag, [&](std::uint64_t entry) {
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

// A long list is indexed the second time it is looked at: one look is a
// walk, as quick as building the index, and most long lists are looked at
// once or many times.
const GeneratorTable::PieceIndex* GeneratorTable::Pieces(std::size_t i, bool look) const {
    const std::string_view list = Value(i);
    if (list.size() < kLongList) return nullptr;
    const auto [it, made] = pieceIndexes_.try_emplace(static_cast<std::uint32_t>(i));
    PieceIndex& pieces = it->second;
    if (!pieces.built) {
        if (made || !look) return nullptr;
        pieces.built = true;
        pieces.Extend(list);
    }
    return &pieces;
}

// A long list asked this often whether it holds a number gets a set of its
// numbers; the asks before it search the list's text, which costs less than
// the set until the list is asked again and again.
constexpr std::uint32_t kHoldsLooksForASet = 4;

bool GeneratorTable::HoldsSuccessor(std::size_t i, std::uint64_t number) const {
    const std::string_view list = Value(i);
    if (list.size() >= kLongList && number < NumberSlot::kFree) {
        PieceIndex& pieces = pieceIndexes_[static_cast<std::uint32_t>(i)];
        if (!pieces.counting && ++pieces.holdsLooks >= kHoldsLooksForASet) {
            pieces.numbers.Reserve(static_cast<std::size_t>(std::count(list.begin(), list.end(), ';')));
            pieces.Number(list);
            pieces.counting = true;
        }
        if (pieces.counting) {
            const auto n = static_cast<std::uint32_t>(number);
            return pieces.numbers.Find(MixHash(n), [n](std::uint32_t held) { return held == n; }) != nullptr;
        }
    }
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    return ListHoldsPiece(list, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void GeneratorTable::AddSuccessor(std::size_t i, std::uint64_t number) {
    char text[24];
    const auto [end, ec] = std::to_chars(text, text + sizeof text - 1, number);
    *end = ';';
    AppendToValue(i, std::string_view(text, static_cast<std::size_t>(end + 1 - text)));
}

int GeneratorTable::SuccessorSeparators(std::size_t i) const {
    if (const PieceIndex* pieces = Pieces(i, true)) {
        const std::string_view list = Value(i);
        const std::size_t count = pieces->ends.size() - (list.back() == ';' ? 1 : 0);
        return count == 0 ? 1 : static_cast<int>(count);
    }
    return CountSeparators(Value(i), ';');
}

std::optional<std::string_view> GeneratorTable::SuccessorAlternative(std::size_t i, long long index) const {
    // The look that counted was the count of its separators just before.
    const PieceIndex* pieces = Pieces(i, false);
    const std::string_view list = Value(i);
    if (!pieces) return ExtractAlternative(list, index);
    // As the walk of ExtractAlternative ends: the index-th piece; past the
    // last piece, that piece again, or an empty text when a tail follows it.
    const std::size_t m = pieces->ends.size();
    auto piece = [&](std::size_t k) {
        const std::size_t start = k == 1 ? 0 : pieces->ends[k - 2] + 1;
        return list.substr(start, pieces->ends[k - 1] - start);
    };
    if (index == 0) return std::string_view{};
    if (index > 0 && static_cast<std::uint64_t>(index) <= m) return piece(static_cast<std::size_t>(index));
    if (m == 0 || pieces->ends[m - 1] + 1 < list.size()) return std::string_view{};
    return piece(m);
}

template <class ForEach>
void GeneratorTable::Adopt(FileBytes bytes, std::size_t lines, ForEach forEach) {
    if (bytes.size() > 0xFFFFFFFFu) throw std::length_error("word chain file over 4 GiB");
    *this = GeneratorTable{};
    file_ = std::move(bytes);
    // Sized once for the lines there are and some to learn, so nothing is
    // moved while loading nor when the first line is learned.
    keys_.reserve(lines);
    values_.reserve(lines);
    spacedBits_.reserve(lines / 64 + 1);
    spacedWords_.reserve(lines / 4096 + 1);
    const char* const base = file_.data();
    std::vector<std::uint32_t> skipped;
    std::size_t lineCount = 0;
    forEach([&](std::string_view line) {
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            skipped.push_back(static_cast<std::uint32_t>(lineCount++));
            return;
        }
        ++lineCount;
        const auto offset = static_cast<std::uint32_t>(line.data() - base);
        AddKey({offset, Checked32(eq)}, line.substr(0, eq));
        values_.push_back({static_cast<std::uint32_t>(offset + eq + 1), Checked32(line.size() - eq - 1)});
    });
    // The start keys are the keys with a space, as read: counted first, so
    // the list is its own size.
    std::size_t startCount = 0;
    for (std::uint64_t bits : spacedBits_) startCount += static_cast<std::size_t>(__builtin_popcountll(bits));
    starts_.reserve(startCount);
    for (std::size_t word = 0; word < spacedBits_.size(); ++word) {
        for (std::uint64_t bits = spacedBits_[word]; bits != 0; bits &= bits - 1) {
            starts_.push_back(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
        }
    }
    if (!skipped.empty()) Renumber(skipped, lineCount);
}

void GeneratorTable::BuildIndexesNow() const {
    const std::size_t n = keys_.size();
    // With room for the keys learned later, so the first ones grow nothing.
    slots_.Reserve(n + n / 8 + 1024);
    prefixSlots_.Reserve(1024);
    std::vector<std::uint32_t> sizes;
    auto bucketOf = [&](std::uint64_t code) {
        return prefixSlots_.FindOrAdd(MixHash(code), [code](std::uint64_t e) { return (e >> 32) == code; },
                                      code << 32 | sizes.size());
    };
    // Keys are hashed in file order and each slot asked for a few keys ahead
    // of its placing, so the table's memory is fetched while other keys are
    // hashed, and no list of hashes is kept.
    constexpr std::size_t kAhead = 16;
    std::uint64_t tags[kAhead];
    // Each key's prefix bucket, kept from the counting pass so that filling
    // the flat buckets reads no key a second time.
    constexpr std::uint32_t kNoBucket = UINT32_MAX;
    std::vector<std::uint32_t> bucketOfKey(n, kNoBucket);
    for (std::size_t i = 0; i < n + kAhead; ++i) {
        if (i >= kAhead) PlaceKeySlot(static_cast<std::uint32_t>(i - kAhead), tags[i % kAhead]);
        if (i >= n) continue;
        const std::string_view key = Key(i);
        tags[i % kAhead] = HashFolded(key) >> 32;
        slots_.Prefetch(tags[i % kAhead]);
        if (key.size() < 3) continue;
        const auto [entry, made] = bucketOf(PrefixCode(key));
        if (made) sizes.push_back(0);
        bucketOfKey[i] = static_cast<std::uint32_t>(*entry);
        ++sizes[bucketOfKey[i]];
    }
    prefixBuckets_.Layout(sizes);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (bucketOfKey[i] != kNoBucket) prefixBuckets_.Fill(bucketOfKey[i], i);
    }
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
        std::string_view successors = Value(i);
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
        if (out != Value(i)) {
            grown_.push_back(std::move(out));
            values_[i] = {static_cast<std::uint32_t>(grown_.size() - 1), kOwn};
        }
    }
}

void GeneratorTable::AdoptFile(FileBytes bytes) {
    const std::string_view text = TextOfBytes(bytes.view());
    const std::size_t lines = LinesToReserve(text);
    Adopt(std::move(bytes), lines, [text](auto&& visit) { ForEachLine(text, visit); });
    // Lines split at every break, cut at the NUL: none holds either.
    fileIsClean_ = true;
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
    table.Adopt(std::move(bytes), lines.size() + 1024, [&](auto&& visit) {
        std::size_t at = 0;
        for (const Text& line : lines) {
            visit(text.substr(at, line.size()));
            at += line.size();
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
    out += Value(i);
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
    return j;
}

std::string JoinGeneratorText(const GeneratorTable& table) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < table.size(); ++i) total += table.Key(i).size() + table.Value(i).size() + 3;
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
