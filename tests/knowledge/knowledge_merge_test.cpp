// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The three-way merge that brings a user's copy onto a new shipped version.
#include "knowledge/knowledge_merge.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

using Lines = std::vector<Text>;

const Lines kBase = {
    "//Dodatkowo wyuczone",
    "czesc=hej;",
    "jak sie masz=dobrze;",
    "co robisz?=gadam;",
    "//Przeklenstwa",
    "glupi=sam jestes;",
    "//Pytania komputera",
    "ile masz lat?=duzo;",
    "//Na koniec og\xF3lne",
    "tak=no tak;",
};

TEST(MergeDictionary, UntouchedCopyBecomesTheNewVersion) {
    const Lines shipped = {"//Nowa sekcja", "pomocy=116 123;", "//Dodatkowo wyuczone", "czesc=witaj;",
                           "//Przeklenstwa", "//Pytania komputera", "//Na koniec og\xF3lne", "tak=tak;"};
    const DictionaryMerge merge = MergeDictionary(kBase, kBase, shipped);
    EXPECT_EQ(merge.lines, shipped);
    EXPECT_TRUE(merge.conflicts.empty());
    EXPECT_EQ(merge.keptChanges, 0u);
}

TEST(MergeDictionary, EveryKindOfTheUsersChangeIsCarried) {
    const Lines mine = {
        "//Dodatkowo wyuczone",
        "czy masz psa?=nie;",        // learned entry, below the marker
        "czesc=hej;siema;",          // reply appended to a shipped entry
        "jak sie masz=dobrze;",
        // "co robisz?" forgotten by the user
        "//Przeklenstwa",
        "glupi=sam jestes;",
        "//Pytania komputera",
        "ile masz lat?=duzo;",
        "ko=mruczy;",                // "co to" entry, above the general marker
        "//Na koniec og\xF3lne",
        "tak=no tak;",
    };
    const Lines shipped = {
        "//-- Pomoc w kryzysie",     // a new section, above the learned ones
        "Xchce umrzec={pomoc}116 123;",
        "//Dodatkowo wyuczone",
        "czesc=witaj",               // changed, and no ";" at its end
        "jak sie masz=dobrze;super;",
        "co robisz?=gadam z Toba;",  // changed, but the user removed it
        "//Przeklenstwa",
        "glupi=sam jestes;",
        "//Pytania komputera",
        "ile masz lat?=duzo;",
        "skad jestes?=z daleka;",    // new, just above the general marker
        "//Na koniec og\xF3lne",
        "tak=no tak;",
    };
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
    EXPECT_EQ(merge.conflicts, (Lines{"co robisz?"}));
    EXPECT_EQ(merge.keptChanges, 4u);
}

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

TEST(MergeDictionary, RepliesTaughtToAnEntryTheNewVersionDroppedAreKept) {
    Lines mine = kBase;
    mine[3] = "co robisz?=gadam;spie;";
    Lines shipped = kBase;
    shipped.erase(shipped.begin() + 3);
    const DictionaryMerge merge = MergeDictionary(kBase, mine, shipped);
    Lines expected = shipped;
    expected.insert(expected.begin() + 3, "co robisz?=spie;");
    EXPECT_EQ(merge.lines, expected);
    EXPECT_TRUE(merge.conflicts.empty());
    // Untouched, the dropped entry stays dropped.
    EXPECT_EQ(MergeDictionary(kBase, kBase, shipped).lines, shipped);
}

TEST(MergeDictionary, MergingTwiceChangesNothingMore) {
    Lines mine = kBase;
    mine.insert(mine.begin() + 1, "nowe=cos;");
    mine[3] += "ok;";
    Lines shipped = kBase;
    shipped.insert(shipped.begin(), "//-- Nowe");
    shipped[4] = "co robisz?=czaruje;";
    const DictionaryMerge once = MergeDictionary(kBase, mine, shipped);
    EXPECT_EQ(MergeDictionary(shipped, once.lines, shipped).lines, once.lines);
}

// generate.ai lines: key=successor numbers (1-based).
TEST(MergeChain, KeepsEitherSideWhenOnlyOneChangedAndElseRenumbers) {
    const Lines base = {"ala ma=2;", "kota=", "psa="};
    const Lines mine = {"ala ma=2;4;", "kota=", "psa=", "rybke=1;", "mam rybke=4;"};
    const Lines shippedSame = base;
    EXPECT_EQ(MergeChain(base, mine, shippedSame), mine);
    const Lines shipped = {"nowy start=2;", "ala ma=3;4;", "kota=", "chomika="};
    EXPECT_EQ(MergeChain(base, base, shipped), shipped);
    // The user's link from "ala ma" to "rybke", and the learned keys, follow
    // the new chain, numbered where their keys now stand; "psa" is gone.
    EXPECT_EQ(MergeChain(base, mine, shipped),
              (Lines{"nowy start=2;", "ala ma=3;4;5;", "kota=", "chomika=", "rybke=2;", "mam rybke=5;"}));
}

TEST(MergeNames, NewListLessTheRemovedWithTheAdded) {
    const Lines base = {"adam", "ola", "ewa"};
    const Lines mine = {"adam", "ewa", "zbyszek"};
    const Lines shipped = {"adam", "ola", "ewa", "kuba"};
    EXPECT_EQ(MergeNames(base, mine, shipped), (Lines{"adam", "ewa", "kuba", "zbyszek"}));
    EXPECT_EQ(MergeNames(base, base, shipped), shipped);
}

}  // namespace
}  // namespace velmor
