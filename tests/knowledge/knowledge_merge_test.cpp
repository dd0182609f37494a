// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The three-way merge that brings a user's copy onto a new shipped version.
#include "knowledge/knowledge_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>

namespace velmor {
namespace {

using Lines = std::vector<Text>;

// The common ancestor of both sides in the dictionary tests. They change copies of it by index,
// for example 3 for "co robisz?" and 9 for "tak", so a line put in here moves those numbers.
const Lines kBase = {
    "//Dodatkowo wyuczone", "czesc=hej;",          "jak sie masz=dobrze;", "co robisz?=gadam;",     "//Przeklenstwa",
    "glupi=sam jestes;",    "//Pytania komputera", "ile masz lat?=duzo;",  "//Na koniec og\xF3lne", "tak=no tak;",
};

// With the user's copy equal to the base, the result is the shipped list line for line, including
// the entries it dropped, such as "glupi".
TEST(MergeDictionary, UntouchedCopyBecomesTheNewVersion) {
    const Lines shipped = {"//Nowa sekcja",  "pomocy=116 123;",     "//Dodatkowo wyuczone",  "czesc=witaj;",
                           "//Przeklenstwa", "//Pytania komputera", "//Na koniec og\xF3lne", "tak=tak;"};
    const DictionaryMerge merge = MergeDictionary(kBase, kBase, shipped);
    EXPECT_EQ(merge.lines, shipped);
    EXPECT_TRUE(merge.conflicts.empty());
    EXPECT_EQ(merge.keptChanges, 0u);
}

// The four kept changes are the learned "czy masz psa?", the reply "siema;", the removal of "co
// robisz?" and the entry "ko". Each lands in a file whose own lines changed around it.
TEST(MergeDictionary, EveryKindOfTheUsersChangeIsCarried) {
    const Lines mine = {
        "//Dodatkowo wyuczone",
        "czy masz psa?=nie;",  // learned entry, below the marker
        "czesc=hej;siema;",    // reply appended to a shipped entry
        "jak sie masz=dobrze;",
        // "co robisz?" forgotten by the user
        "//Przeklenstwa",
        "glupi=sam jestes;",
        "//Pytania komputera",
        "ile masz lat?=duzo;",
        "ko=mruczy;",  // "co to" entry, above the general marker
        "//Na koniec og\xF3lne",
        "tak=no tak;",
    };
    const Lines shipped = {
        "//-- Pomoc w kryzysie",  // a new section, above the learned ones
        "Xchce umrzec={pomoc}116 123;",
        "//Dodatkowo wyuczone",
        "czesc=witaj",  // changed, and no ";" at its end
        "jak sie masz=dobrze;super;",
        "co robisz?=gadam z Toba;",  // changed, but the user removed it
        "//Przeklenstwa",
        "glupi=sam jestes;",
        "//Pytania komputera",
        "ile masz lat?=duzo;",
        "skad jestes?=z daleka;",  // new, just above the general marker
        "//Na koniec og\xF3lne",
        "tak=no tak;",
    };
    // Since the new "czesc=witaj" has no semicolon at its end, the merge adds one before "siema;";
    // otherwise the two replies would run together. "ko" stays directly above the general marker,
    // and so comes after the new "skad jestes?".
    const DictionaryMerge merge = MergeDictionary(kBase, mine, shipped);
    EXPECT_EQ(merge.lines, (Lines{
                               "//-- Pomoc w kryzysie",
                               "Xchce umrzec={pomoc}116 123;",
                               "//Dodatkowo wyuczone",
                               "czy masz psa?=nie;",
                               "czesc=witaj;siema;",
                               "jak sie masz=dobrze;super;",
                               "//Przeklenstwa",
                               "glupi=sam jestes;",
                               "//Pytania komputera",
                               "ile masz lat?=duzo;",
                               "skad jestes?=z daleka;",
                               "ko=mruczy;",
                               "//Na koniec og\xF3lne",
                               "tak=no tak;",
                           }));
    // The user removed this entry while the new version changed its reply. The removal wins, and
    // the key is reported.
    EXPECT_EQ(merge.conflicts, (Lines{"co robisz?"}));
    EXPECT_EQ(merge.keptChanges, 4u);
}

// Here the old reply is replaced, not extended, so there is no appended part to carry over to the
// new line. The user's line wins whole. "tak" changed on the shipped side alone and is taken
// without a conflict.
TEST(MergeDictionary, ConflictingChangesKeepTheUsersAndNameTheKey) {
    Lines mine = kBase;
    mine[3] = "co robisz?=nic nie robie;";  // edited by hand, not appended
    Lines shipped = kBase;
    shipped[3] = "co robisz?=czaruje;";
    shipped[9] = "tak=oczywiscie;";
    const DictionaryMerge merge = MergeDictionary(kBase, mine, shipped);
    Lines expected = shipped;
    expected[3] = "co robisz?=nic nie robie;";
    EXPECT_EQ(merge.lines, expected);
    EXPECT_EQ(merge.conflicts, (Lines{"co robisz?"}));
    // The same change on both sides is no conflict.
    EXPECT_TRUE(MergeDictionary(kBase, shipped, shipped).conflicts.empty());
    EXPECT_EQ(MergeDictionary(kBase, shipped, shipped).lines, shipped);
}

// No entry of the base lies between the markers, so the learned line has a marker on both sides.
// It has to stay directly below the first, ahead of the line the new version adds in the same gap.
TEST(MergeDictionary, LinesLearnedBetweenTwoMarkersStayBelowTheFirst) {
    const std::pair<Text, Text> markers[] = {
        {"//Dodatkowo wyuczone", "//Przeklenstwa"},
        {"//Po pomocy", "//Dodatkowo wyuczone"},
        {"//Po: smok", "//Na koniec og\xF3lne"},
    };
    for (const auto& [first, second] : markers) {
        const Lines base = {first, second, "glupi=sam;"};
        const Lines mine = {first, "nowe?=tak;", second, "glupi=sam;"};
        const Lines shipped = {first, "wazne=jest;", second, "glupi=sam;"};
        EXPECT_EQ(MergeDictionary(base, mine, shipped).lines,
                  (Lines{first, "nowe?=tak;", "wazne=jest;", second, "glupi=sam;"}))
            << first;
    }
}

TEST(MergeDictionary, RepliesTaughtToAnEntryTheNewVersionDroppedAreKept) {
    Lines mine = kBase;
    mine[3] = "co robisz?=gadam;spie;";
    Lines shipped = kBase;
    shipped.erase(shipped.begin() + 3);
    const DictionaryMerge merge = MergeDictionary(kBase, mine, shipped);
    Lines expected = shipped;
    // Only "spie;" comes back, at the entry's old place above "//Przeklenstwa". "gadam;" was a
    // shipped reply and goes with the entry the new version dropped.
    expected.insert(expected.begin() + 3, "co robisz?=spie;");
    EXPECT_EQ(merge.lines, expected);
    EXPECT_TRUE(merge.conflicts.empty());
    // Untouched, the dropped entry stays dropped.
    EXPECT_EQ(MergeDictionary(kBase, kBase, shipped).lines, shipped);
}

TEST(MergeDictionary, MergingTwiceChangesNothingMore) {
    Lines mine = kBase;
    mine.insert(mine.begin() + 1, "nowe=cos;");
    // The insertion above moved the entries down by one, so index 3 is now "jak sie masz". In the
    // same way shipped[4] below is "co robisz?".
    mine[3] += "ok;";
    Lines shipped = kBase;
    shipped.insert(shipped.begin(), "//-- Nowe");
    shipped[4] = "co robisz?=czaruje;";
    const DictionaryMerge once = MergeDictionary(kBase, mine, shipped);
    // After an update the shipped version is the base of the next merge. Merging against it again
    // must find the user's changes already in place and not add them a second time.
    EXPECT_EQ(MergeDictionary(shipped, once.lines, shipped).lines, once.lines);
}

// Random edits on both sides of a dictionary of unique keys, blank lines and
// repeated comments: whatever the mix, each side's change lands as the
// rules say, and merging the result again changes nothing.
TEST(MergeDictionary, RandomEditsOnBothSidesLandAsTheRulesSay) {
    // The seed is fixed and the numbers are taken by remainder, not through a standard
    // distribution, whose results may differ between libraries. A failing round therefore comes up
    // again with the same data.
    std::mt19937 random(29);
    for (int round = 0; round < 200; ++round) {
        Lines base = {"//Dodatkowo wyuczone"};
        const int entries = 20 + static_cast<int>(random() % 200);
        // Blank lines and "//--" repeat, so such a line cannot be told apart by its text alone.
        // The keys k0, k1 and so on are unique, which the checks by key rely on.
        for (int i = 0; i < entries; ++i) {
            base.push_back("k" + std::to_string(i) + "=r" + std::to_string(i) + ";");
            if (random() % 7 == 0) base.emplace_back("");
            if (random() % 11 == 0) base.emplace_back("//--");
            if (i == entries / 2) base.emplace_back("//Na koniec og\xF3lne");
        }
        // Draws until it hits a line that starts with "k", which passes over markers, blank lines
        // and the added "l" and "n" lines. It ends because there are at least 20 such entries and
        // each side loses at most three.
        const auto pick = [&](const Lines& lines) {
            for (;;) {
                const std::size_t at = random() % lines.size();
                if (lines[at].rfind('k', 0) == 0) return at;
            }
        };
        // For a line without "=", find gives npos and the whole line serves as its key.
        const auto keyOf = [](const Text& line) { return line.substr(0, line.find('=')); };

        Lines mine = base;
        std::set<Text> appended, removed, added;
        for (int n = static_cast<int>(random() % 6); n-- > 0;) {
            Text& line = mine[pick(mine)];
            // A key drawn a second time is skipped, so an entry carries at most one "u;" and the
            // expected line stays simple.
            if (!appended.insert(keyOf(line)).second) continue;
            line += "u;";
        }
        for (int n = static_cast<int>(random() % 4); n-- > 0;) {
            const std::size_t at = pick(mine);
            // An entry with an appended reply is not removed too. This keeps the two sets apart,
            // as the checks below expect opposite results for them.
            if (appended.contains(keyOf(mine[at]))) continue;
            removed.insert(keyOf(mine[at]));
            mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(at));
        }
        for (int n = static_cast<int>(random() % 6); n-- > 0;) {
            const Text line = "l" + std::to_string(n) + "=nauczone;";
            added.insert(line);
            // The position runs from 1 to the last line, so a learned line never goes above the
            // marker at index 0. The shipped side's new lines may go there.
            mine.insert(mine.begin() + static_cast<std::ptrdiff_t>(1 + random() % (mine.size() - 1)), line);
        }

        Lines shipped = base;
        std::set<Text> dropped, news;
        // The same entry may be drawn more than once and then gets "nowe;" twice. The expected
        // lines are read from the finished list, so that does no harm.
        for (int n = static_cast<int>(random() % 6); n-- > 0;) shipped[pick(shipped)] += "nowe;";
        for (int n = static_cast<int>(random() % 4); n-- > 0;) {
            const std::size_t at = pick(shipped);
            dropped.insert(keyOf(shipped[at]));
            shipped.erase(shipped.begin() + static_cast<std::ptrdiff_t>(at));
        }
        for (int n = static_cast<int>(random() % 6); n-- > 0;) {
            const Text line = "n" + std::to_string(n) + "=nowy;";
            news.insert(line);
            shipped.insert(shipped.begin() + static_cast<std::ptrdiff_t>(random() % shipped.size()), line);
        }
        std::map<Text, Text> baseLine, shippedLine;
        for (const Text& line : base) baseLine[keyOf(line)] = line;
        for (const Text& line : shipped) shippedLine[keyOf(line)] = line;

        const DictionaryMerge merge = MergeDictionary(base, mine, shipped);
        // The lines are collected per key in a vector, so an entry that the merge wrote twice
        // fails the comparison.
        std::map<Text, std::vector<Text>> byKey;
        for (const Text& line : merge.lines)
            if (line.find('=') != Text::npos) byKey[keyOf(line)].push_back(line);
        SCOPED_TRACE("round " + std::to_string(round));
        for (const Text& line : added) EXPECT_EQ(byKey[keyOf(line)], (std::vector<Text>{line}));
        for (const Text& line : news) EXPECT_EQ(byKey[keyOf(line)], (std::vector<Text>{line}));
        // Absence is checked with count, because the index operator of a map would itself create
        // the missing key.
        for (const Text& key : removed) EXPECT_EQ(byKey.count(key), 0u) << key;
        for (const Text& key : appended) {
            // For k5 this expects "k5=u;" if the new version dropped the entry, and for example
            // "k5=r5;nowe;u;" if it kept and extended it.
            const Text taught = dropped.contains(key) ? key + "=u;" : shippedLine[key] + "u;";
            EXPECT_EQ(byKey[key], (std::vector<Text>{taught}));
        }
        // Entries the user left alone must match the new version's line exactly.
        for (const auto& [key, line] : shippedLine) {
            if (line.find('=') == Text::npos || appended.contains(key) || removed.contains(key)) continue;
            EXPECT_EQ(byKey[key], (std::vector<Text>{line}));
        }
        for (const Text& key : dropped) {
            if (!appended.contains(key)) {
                EXPECT_EQ(byKey.count(key), 0u) << key;
            }
        }
        // The new version's lines keep its order.
        Lines order;
        // Learned lines and replies kept from dropped entries have no key in the new version, so
        // they are left out of the order compared.
        for (const Text& line : merge.lines)
            if (shippedLine.contains(keyOf(line)) && line.find('=') != Text::npos) order.push_back(keyOf(line));
        Lines expectedOrder;
        for (const Text& line : shipped)
            if (line.find('=') != Text::npos && !removed.contains(keyOf(line))) expectedOrder.push_back(keyOf(line));
        EXPECT_EQ(order, expectedOrder);
        EXPECT_EQ(MergeDictionary(shipped, merge.lines, shipped).lines, merge.lines);
    }
}

// generate.ai lines: key=successor numbers (1-based).
TEST(MergeChain, KeepsEitherSideWhenOnlyOneChangedAndElseRenumbers) {
    const Lines base = {"ala ma=2;", "kota=", "psa="};
    const Lines mine = {"ala ma=2;4;", "kota=", "psa=", "rybke=1;", "mam rybke=4;"};
    const Lines shippedSame = base;
    EXPECT_EQ(MergeChain(base, mine, shippedSame), mine);
    // In the new chain "ala ma" moves from 1 to 2. The learned keys go to the end, where "rybke"
    // becomes 5, so the user's link 4 turns into 5, "rybke=1;" into "rybke=2;" and "mam rybke=4;"
    // into "mam rybke=5;".
    const Lines shipped = {"nowy start=2;", "ala ma=3;4;", "kota=", "chomika="};
    EXPECT_EQ(MergeChain(base, base, shipped), shipped);
    // The user's link from "ala ma" to "rybke", and the learned keys, follow
    // the new chain, numbered where their keys now stand; "psa" is gone.
    EXPECT_EQ(MergeChain(base, mine, shipped),
              (Lines{"nowy start=2;", "ala ma=3;4;5;", "kota=", "chomika=", "rybke=2;", "mam rybke=5;"}));
}

// "ola" is missing from the user's list and so counts as removed, though the new version still has
// it. "zbyszek" is the user's own and follows the new names.
TEST(MergeNames, NewListLessTheRemovedWithTheAdded) {
    const Lines base = {"adam", "ola", "ewa"};
    const Lines mine = {"adam", "ewa", "zbyszek"};
    const Lines shipped = {"adam", "ola", "ewa", "kuba"};
    EXPECT_EQ(MergeNames(base, mine, shipped), (Lines{"adam", "ewa", "kuba", "zbyszek"}));
    EXPECT_EQ(MergeNames(base, base, shipped), shipped);
}

}  // namespace
}  // namespace velmor
