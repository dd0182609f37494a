// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/learned.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <unordered_map>

#include "knowledge/rising_pairs.h"
#include "text/case_fold.h"
#include "text/polish_letters.h"

namespace velmor {
namespace {

// Lines are paired by their key, or by their whole text when they have none.
std::string_view Identity(std::string_view line) {
    const std::string_view key = KeyOf(line);
    return key.empty() ? line : key;
}

// A loaded line stands for a shipped one when it is that line, or that entry
// with text appended.
bool StandsFor(std::string_view loaded, std::string_view shipped) {
    if (loaded == shipped) return true;
    // The prefix must be the complete shipped line, so a loaded line with one of its shipped
    // replies edited or cut fails here and stays unpaired. An inert line has to match exactly.
    return !KeyOf(shipped).empty() && loaded.size() > shipped.size() && BeginsWith(loaded, shipped);
}

// An identity this common (blank lines, repeated comments) pairs too many
// ways to be worth the work; such lines are inert anyway.
constexpr std::size_t kMaxPairsPerLine = 64;

// The shipped line each loaded line stands for (-1: none), along a longest
// common subsequence under StandsFor.
std::vector<std::int64_t> Pairing(const std::vector<std::string_view>& loaded, const std::vector<Text>& shipped) {
    std::unordered_map<std::string_view, std::vector<std::uint32_t>> byIdentity;
    // Filled in rising j, so each list of shipped indices is in ascending order. The map's keys
    // are views into shipped, which outlives the map.
    for (std::size_t j = 0; j < shipped.size(); ++j)
        byIdentity[Identity(shipped[j])].push_back(static_cast<std::uint32_t>(j));
    std::vector<long long> pairs(loaded.size(), -1);
    // Candidates come from equal identity, and StandsFor then decides each pair. An identity found
    // on 64 shipped lines still gets its list; one found on 65 gets null, as an unknown identity
    // does, and its lines stay at -1.
    PairRising(
        0, loaded.size(),
        [&](std::size_t i) -> const std::vector<std::uint32_t>* {
            const auto found = byIdentity.find(Identity(loaded[i]));
            return found == byIdentity.end() || found->second.size() > kMaxPairsPerLine ? nullptr : &found->second;
        },
        [&](std::size_t i, std::uint32_t j) { return StandsFor(loaded[i], shipped[j]); }, pairs);
    return std::vector<std::int64_t>(pairs.begin(), pairs.end());
}

std::int64_t FirstMarker(const std::vector<std::string_view>& lines, std::string_view marker) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (EqualsIgnoreCase(lines[i], marker)) return static_cast<std::int64_t>(i);
    }
    return -1;
}

std::size_t ReplyListStart(const DictionaryLine& line) {
    return line.keyLength == 0 ? line.text.size() : line.keyLength + 1;
}

}  // namespace

// Reading "a;;b" from 0 gives {0, 1, true}, the empty piece {2, 0, true} and the tail {3, 1,
// false}. A line that ends in ";" yields no empty tail, and a start at or past the end yields
// nothing.
std::vector<ReplyPiece> SplitReplyPieces(std::string_view line, std::size_t from) {
    std::vector<ReplyPiece> pieces;
    while (from < line.size()) {
        const std::size_t end = line.find(';', from);
        if (end == std::string_view::npos) {
            pieces.push_back({from, line.size() - from, false});
            break;
        }
        pieces.push_back({from, end - from, true});
        from = end + 1;
    }
    return pieces;
}

LearnedKnowledge::LearnedKnowledge(const Dictionary& dictionary, const std::vector<Text>* shipped)
    : compared_(shipped != nullptr) {
    const std::size_t count = dictionary.FileLineCount();
    std::vector<std::string_view> loaded(count);
    // The text as loaded, not as it stands now: whatever was appended since then lies beyond the
    // length kept below and so counts as learned.
    for (std::size_t id = 0; id < count; ++id) loaded[id] = dictionary.LoadedText(static_cast<std::uint32_t>(id));
    kept_.resize(count);
    // The starting point is that every loaded line is kept in full. The early returns below leave
    // it so, and then only growth after the load counts.
    for (std::size_t id = 0; id < count; ++id) kept_[id] = static_cast<std::uint32_t>(loaded[id].size());
    if (shipped == nullptr) return;

    const std::vector<std::int64_t> pairedWith = Pairing(loaded, *shipped);
    std::vector<bool> shippedPaired(shipped->size(), false);
    for (std::size_t id = 0; id < count; ++id) {
        if (pairedWith[id] >= 0) shippedPaired[static_cast<std::size_t>(pairedWith[id])] = true;
    }
    // A dictionary that holds less than half of the shipped entries did not
    // grow from them: comparing would call its own entries learned.
    std::size_t shippedEntries = 0;
    std::size_t foundEntries = 0;
    for (std::size_t j = 0; j < shipped->size(); ++j) {
        if (KeyOf((*shipped)[j]).empty()) continue;
        ++shippedEntries;
        foundEntries += shippedPaired[j] ? 1 : 0;
    }
    // With 100 shipped entries, 50 found is enough (100 < 100 is false) and 49 is not. A shipped
    // file without entries gives 0 < 0 and passes as related.
    if (foundEntries * 2 < shippedEntries) {
        compared_ = false;
        unrelated_ = true;
        return;
    }
    for (std::size_t id = 0; id < count; ++id) {
        // A shipped line of 20 bytes loaded as 30 keeps 20, so its learned replies begin at offset
        // 20.
        if (pairedWith[id] >= 0)
            kept_[id] = static_cast<std::uint32_t>((*shipped)[static_cast<std::size_t>(pairedWith[id])].size());
    }
    // Keys of shipped lines left unpaired: a loaded line with such a key is a
    // shipped line edited by hand, not a learned one.
    std::unordered_map<std::string_view, std::size_t> editedKeys;
    for (std::size_t j = 0; j < shipped->size(); ++j) {
        const std::string_view key = KeyOf((*shipped)[j]);
        // Counted rather than flagged, because a key may stand on several lines: two unpaired
        // shipped lines excuse two loaded ones, and a third with that key can still be learned.
        if (!shippedPaired[j] && !key.empty()) ++editedKeys[key];
    }
    const std::int64_t learnedMarker = FirstMarker(loaded, kLearnedMarker);
    const std::int64_t generalMarker = FirstMarker(loaded, kGeneralMarker);
    for (std::size_t id = 0; id < count; ++id) {
        if (pairedWith[id] >= 0) continue;
        const std::string_view key = KeyOf(loaded[id]);
        if (key.empty()) continue;
        if (const auto edited = editedKeys.find(key); edited != editedKeys.end() && edited->second > 0) {
            --edited->second;
            // Leaves kept_ at the loaded length, so the line is the user's own and only later
            // additions to it count.
            continue;
        }
        const auto at = static_cast<std::int64_t>(id);
        // Without a general marker the region runs to the end of the loaded lines. The comparison
        // is signed because a marker's position may be -1.
        const bool inRegion = at > learnedMarker && (generalMarker < 0 || at < generalMarker);
        if (inRegion) kept_[id] = kWhole;
    }
}

bool LearnedKnowledge::IsWholeEntry(const Dictionary& dictionary, std::uint32_t id) const {
    if (dictionary.LineOf(id).keyLength == 0) return false;
    // Ids past kept_ belong to lines inserted since the load. In a default-constructed object
    // kept_ is empty, so every keyed line is a whole entry.
    return id >= kept_.size() || kept_[id] == kWhole;
}

std::size_t LearnedKnowledge::LearnedFrom(const Dictionary& dictionary, std::uint32_t id) const {
    const DictionaryLine& line = dictionary.LineOf(id);
    if (IsWholeEntry(dictionary, id)) return ReplyListStart(line);
    // Only a keyless line inserted since the load gets here, and it has no replies to report.
    if (id >= kept_.size()) return line.text.size();
    // The lower bound keeps the key out of the replies. The upper bound serves a line now shorter
    // than its kept part: with 40 kept and 25 left the result is 25, which means nothing learned.
    return std::min<std::size_t>(std::max<std::size_t>(kept_[id], ReplyListStart(line)), line.text.size());
}

std::vector<LearnedEntry> LearnedKnowledge::List(const Dictionary& dictionary) const {
    struct Ranked {
        std::uint64_t stamp;
        bool whole;
        std::size_t index;
        LearnedEntry entry;
    };
    std::vector<Ranked> ranked;
    for (std::size_t index = 0; index < dictionary.size(); ++index) {
        const std::uint32_t id = dictionary.IdAt(index);
        const DictionaryLine& line = dictionary.LineOf(id);
        if (line.keyLength == 0) continue;
        const bool whole = IsWholeEntry(dictionary, id);
        const std::size_t from = LearnedFrom(dictionary, id);
        // A whole entry is listed even when its reply list is empty; another line needs text past
        // its kept part.
        if (!whole && from >= line.text.size()) continue;
        LearnedEntry entry;
        entry.id = id;
        entry.index = index;
        entry.wholeEntry = whole;
        entry.key = Text(line.Key());
        entry.learnedFrom = from;
        for (const ReplyPiece& piece : SplitReplyPieces(line.text, from)) {
            entry.replies.emplace_back(line.text.substr(piece.begin, piece.length));
        }
        ranked.push_back({dictionary.ChangeStamp(id), whole, index, std::move(entry)});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        // Stamp and whole are swapped between the sides to sort descending, while index ascends.
        // Stamp 7 comes before stamp 3; at equal stamps whole entries lead, then the line standing
        // higher.
        return std::tuple(b.stamp, b.whole, a.index) < std::tuple(a.stamp, a.whole, b.index);
    });
    std::vector<LearnedEntry> out;
    out.reserve(ranked.size());
    for (Ranked& r : ranked) out.push_back(std::move(r.entry));
    return out;
}

Text SearchFold(std::string_view text) {
    Text out(text);
    // Folded byte by byte, so the length does not change. The cast keeps bytes above 127 from
    // turning negative where char is signed.
    for (char& c : out) c = static_cast<char>(FoldPolishLetter(FoldCase(static_cast<unsigned char>(c))));
    return out;
}

// The caller folds the query once with SearchFold; the entry's side is folded here on each call.
// Replies are searched one at a time and without their ";", so no match spans two of them, and a
// line's shipped replies are not searched.
bool EntryMatches(const LearnedEntry& entry, std::string_view foldedQuery) {
    if (foldedQuery.empty()) return true;
    if (Contains(SearchFold(entry.key), foldedQuery)) return true;
    return std::any_of(entry.replies.begin(), entry.replies.end(),
                       [&](const Text& reply) { return Contains(SearchFold(reply), foldedQuery); });
}

}  // namespace velmor
