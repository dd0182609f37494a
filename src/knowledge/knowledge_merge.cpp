// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/knowledge_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "knowledge/dictionary.h"
#include "knowledge/generator_table.h"
#include "knowledge/rising_pairs.h"
#include "text/case_fold.h"

namespace velmor {
namespace {

// An entry stands for its key, an inert line for its text; the tag keeps
// the entry "abc=..." apart from the inert line "abc".
std::string Identity(std::string_view line) {
    const std::string_view key = KeyOf(line);
    return key.empty() ? "i" + std::string(line) : "k" + std::string(key);
}

// An identity this common (blank lines) pairs too many ways to be worth the
// work; lines left unpaired are carried as removed and added, which keeps
// what each side holds.
constexpr std::size_t kMaxPairsPerLine = 512;

}  // namespace

std::vector<long long> PairLinesByIdentity(const std::vector<Text>& a, const std::vector<Text>& b) {
    std::vector<std::string> ia(a.size()), ib(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ia[i] = Identity(a[i]);
    for (std::size_t j = 0; j < b.size(); ++j) ib[j] = Identity(b[j]);
    std::vector<long long> pairs(a.size(), -1);
    // The common head and tail pair as they stand; the search runs between.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && ia[head] == ib[head]) {
        pairs[head] = static_cast<long long>(head);
        ++head;
    }
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && ia[a.size() - 1 - tail] == ib[b.size() - 1 - tail]) {
        pairs[a.size() - 1 - tail] = static_cast<long long>(b.size() - 1 - tail);
        ++tail;
    }
    const std::size_t aEnd = a.size() - tail;
    const std::size_t bEnd = b.size() - tail;

    std::unordered_map<std::string_view, std::vector<std::uint32_t>> byIdentity;
    for (std::size_t j = head; j < bEnd; ++j) byIdentity[ib[j]].push_back(static_cast<std::uint32_t>(j));
    PairRising(
        head, aEnd,
        [&](std::size_t i) -> const std::vector<std::uint32_t>* {
            const auto found = byIdentity.find(ia[i]);
            return found == byIdentity.end() || found->second.size() > kMaxPairsPerLine ? nullptr : &found->second;
        },
        [](std::size_t, std::uint32_t) { return true; }, pairs);
    return pairs;
}

namespace {

// The lines that open or bound a section the engine gives a meaning: the
// four markers and those of the sections tied to what the bot said.
bool IsMarker(std::string_view line) {
    constexpr std::array markers{kLearnedMarker, kGeneralMarker, kCurseMarker, kBotQuestionMarker, kFollowUpMarker};
    return std::any_of(markers.begin(), markers.end(), [&](std::string_view m) { return EqualsIgnoreCase(line, m); }) ||
           RejoinderText(line).has_value();
}

// Whether the line's reply list ends so that one more ";"-ended reply can
// follow it: empty, or ended by ";".
bool TakesAnotherReply(std::string_view line) {
    const std::string_view key = KeyOf(line);
    return line.size() == key.size() + 1 || (!line.empty() && line.back() == ';');
}

// What the user appended to a base entry, appended to its new version.
Text WithAppended(std::string_view base, std::string_view shipped, std::string_view appended) {
    Text out(shipped);
    if (TakesAnotherReply(base) && !TakesAnotherReply(shipped)) out += ';';
    out += appended;
    return out;
}

bool AppendedTo(std::string_view base, std::string_view mine) {
    return !KeyOf(base).empty() && mine.size() > base.size() && BeginsWith(mine, base);
}

}  // namespace

DictionaryMerge MergeDictionary(const std::vector<Text>& base, const std::vector<Text>& mine,
                                const std::vector<Text>& shipped) {
    DictionaryMerge merge;
    const std::vector<long long> mineInBase = PairLinesByIdentity(mine, base);
    const std::vector<long long> baseInShipped = PairLinesByIdentity(base, shipped);
    std::vector<long long> baseInMine(base.size(), -1);
    for (std::size_t u = 0; u < mine.size(); ++u)
        if (mineInBase[u] >= 0) baseInMine[static_cast<std::size_t>(mineInBase[u])] = static_cast<long long>(u);
    std::vector<long long> shippedInBase(shipped.size(), -1);
    for (std::size_t a = 0; a < base.size(); ++a)
        if (baseInShipped[a] >= 0)
            shippedInBase[static_cast<std::size_t>(baseInShipped[a])] = static_cast<long long>(a);
    const auto conflict = [&](std::string_view line) { merge.conflicts.emplace_back(KeyOf(line)); };

    // What each shipped line becomes; nullopt when the user removed it.
    std::vector<std::optional<Text>> out(shipped.size());
    for (std::size_t j = 0; j < shipped.size(); ++j) {
        const long long a = shippedInBase[j];
        const Text& now = shipped[j];
        if (a < 0) {
            out[j] = now;
            continue;
        }
        const Text& was = base[static_cast<std::size_t>(a)];
        const long long u = baseInMine[static_cast<std::size_t>(a)];
        if (u < 0) {
            ++merge.keptChanges;
            if (now != was) conflict(now);
            continue;
        }
        const Text& own = mine[static_cast<std::size_t>(u)];
        if (own == was || own == now) {
            out[j] = now;
        } else if (now == was) {
            out[j] = own;
            ++merge.keptChanges;
        } else if (AppendedTo(was, own)) {
            out[j] = WithAppended(was, now, std::string_view(own).substr(was.size()));
            ++merge.keptChanges;
        } else {
            out[j] = own;
            ++merge.keptChanges;
            conflict(own);
        }
    }

    // The user's lines that have no line of the new version to stand in:
    // added ones, and what the user kept of entries the new version dropped.
    std::vector<std::optional<Text>> added(mine.size());
    std::vector<long long> survivor(mine.size(), -1);  // the shipped line it stands in
    for (std::size_t u = 0; u < mine.size(); ++u) {
        const long long a = mineInBase[u];
        if (a < 0) {
            added[u] = mine[u];
            ++merge.keptChanges;
            continue;
        }
        const long long j = baseInShipped[static_cast<std::size_t>(a)];
        if (j >= 0) {
            survivor[u] = j;
            continue;
        }
        const Text& was = base[static_cast<std::size_t>(a)];
        if (mine[u] == was) continue;  // dropped by the new version, untouched by the user
        ++merge.keptChanges;
        if (AppendedTo(was, mine[u])) {
            added[u] = Text(KeyOf(was)) + "=" + mine[u].substr(was.size());
        } else {
            added[u] = mine[u];
            conflict(mine[u]);
        }
    }

    // Each run of added lines goes below the marker line it followed, above
    // the marker line it preceded, or else after the line it followed.
    std::vector<std::vector<Text>> before(shipped.size() + 1), after(shipped.size());
    std::vector<Text> atEnd;
    for (std::size_t u = 0; u < mine.size();) {
        if (!added[u]) {
            ++u;
            continue;
        }
        std::size_t end = u;
        while (end < mine.size() && survivor[end] < 0) ++end;
        long long previous = -1;
        for (long long p = static_cast<long long>(u) - 1; p >= 0; --p) {
            if (survivor[static_cast<std::size_t>(p)] >= 0) {
                previous = p;
                break;
            }
        }
        const long long next = end < mine.size() ? static_cast<long long>(end) : -1;
        std::vector<Text>* slot = &atEnd;
        if (previous >= 0 && IsMarker(mine[static_cast<std::size_t>(previous)])) {
            slot = &after[static_cast<std::size_t>(survivor[static_cast<std::size_t>(previous)])];
        } else if (next >= 0 && IsMarker(mine[static_cast<std::size_t>(next)])) {
            slot = &before[static_cast<std::size_t>(survivor[static_cast<std::size_t>(next)])];
        } else if (previous >= 0) {
            slot = &after[static_cast<std::size_t>(survivor[static_cast<std::size_t>(previous)])];
        } else if (next >= 0) {
            slot = &before[static_cast<std::size_t>(survivor[static_cast<std::size_t>(next)])];
        }
        for (; u < end; ++u)
            if (added[u]) slot->push_back(std::move(*added[u]));
    }

    for (std::size_t j = 0; j < shipped.size(); ++j) {
        for (Text& line : before[j]) merge.lines.push_back(std::move(line));
        if (out[j]) merge.lines.push_back(std::move(*out[j]));
        for (Text& line : after[j]) merge.lines.push_back(std::move(line));
    }
    for (Text& line : atEnd) merge.lines.push_back(std::move(line));
    return merge;
}

namespace {

// A chain's keys and successor lists, each key known by its text and which
// of the keys of that text it is.
struct Chain {
    std::vector<Text> keys;
    std::vector<Text> values;
    std::vector<std::string> ids;
    std::unordered_map<std::string, std::size_t> at;

    explicit Chain(const std::vector<Text>& lines) {
        const GeneratorTable table = SplitGeneratorLines(lines);
        keys = table.GeneratorKeys();
        values = table.GeneratorValues();
        std::unordered_map<std::string_view, std::size_t> seen;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ids.push_back(keys[i] + '\0' + std::to_string(seen[keys[i]]++));
            at.emplace(ids.back(), i);
        }
    }
    std::optional<std::size_t> Find(const std::string& id) const {
        const auto found = at.find(id);
        return found == at.end() ? std::nullopt : std::optional(found->second);
    }
    // The keys list i links to, by identity; pieces that name no key are left out.
    std::vector<std::string> Links(std::size_t i) const {
        std::vector<std::string> out;
        const std::string_view list = values[i];
        std::size_t from = 0;
        for (std::size_t end; (end = list.find(';', from)) != std::string_view::npos; from = end + 1) {
            const std::string_view piece = list.substr(from, end - from);
            if (piece.empty() || piece.size() > 9 ||
                !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            const std::size_t number = std::stoul(std::string(piece));
            if (number >= 1 && number <= keys.size()) out.push_back(ids[number - 1]);
        }
        return out;
    }
};

// The links mine has that base lacks: what follows base's list when mine
// grew from it (as learning grows it), else each link base lacks.
std::vector<std::string> LearnedLinks(const std::vector<std::string>& base, const std::vector<std::string>& mine) {
    if (mine.size() >= base.size() && std::equal(base.begin(), base.end(), mine.begin()))
        return {mine.begin() + static_cast<std::ptrdiff_t>(base.size()), mine.end()};
    std::unordered_map<std::string_view, std::size_t> left;
    for (const std::string& id : base) ++left[id];
    std::vector<std::string> out;
    for (const std::string& id : mine) {
        if (auto found = left.find(id); found != left.end() && found->second > 0) --found->second;
        else out.push_back(id);
    }
    return out;
}

}  // namespace

std::vector<Text> MergeChain(const std::vector<Text>& base, const std::vector<Text>& mine,
                             const std::vector<Text>& shipped) {
    if (mine == base) return shipped;
    if (shipped == base) return mine;
    const Chain was(base), own(mine), now(shipped);

    // The new chain's keys keep their places; the user's learned keys, and
    // keys the new chain dropped that the user linked on from, follow.
    std::vector<std::size_t> kept;  // indexes into own
    std::unordered_map<std::string, std::size_t> place;
    for (std::size_t i = 0; i < now.keys.size(); ++i) place.emplace(now.ids[i], i);
    const auto learned = [&](std::size_t i) {
        const std::optional<std::size_t> b = was.Find(own.ids[i]);
        return b ? LearnedLinks(was.Links(*b), own.Links(i)) : own.Links(i);
    };
    for (std::size_t i = 0; i < own.keys.size(); ++i) {
        if (now.Find(own.ids[i])) continue;
        if (was.Find(own.ids[i]) && learned(i).empty()) continue;
        place.emplace(own.ids[i], now.keys.size() + kept.size());
        kept.push_back(i);
    }
    const auto append = [&](Text& list, const std::vector<std::string>& links) {
        for (const std::string& id : links)
            if (const auto found = place.find(id); found != place.end())
                list += std::to_string(found->second + 1) + ";";
    };

    std::vector<Text> lines;
    lines.reserve(now.keys.size() + kept.size());
    for (std::size_t i = 0; i < now.keys.size(); ++i) {
        Text list = now.values[i];
        if (const std::optional<std::size_t> u = own.Find(now.ids[i])) append(list, learned(*u));
        lines.push_back(now.keys[i] + "=" + list);
    }
    for (const std::size_t i : kept) {
        Text list;
        append(list, learned(i));
        lines.push_back(own.keys[i] + "=" + list);
    }
    return lines;
}

std::vector<Text> MergeNames(const std::vector<Text>& base, const std::vector<Text>& mine,
                             const std::vector<Text>& shipped) {
    const std::unordered_set<std::string_view> was(base.begin(), base.end());
    const std::unordered_set<std::string_view> own(mine.begin(), mine.end());
    std::vector<Text> out;
    std::unordered_set<std::string_view> listed;  // views into shipped and mine
    for (const Text& name : shipped) {
        if (was.contains(name) && !own.contains(name)) continue;  // the user removed it
        listed.insert(name);
        out.push_back(name);
    }
    for (const Text& name : mine) {
        if (was.contains(name) || !listed.insert(name).second) continue;
        out.push_back(name);
    }
    return out;
}

}  // namespace velmor
