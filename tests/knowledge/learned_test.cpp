// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "knowledge/learned.h"

namespace velmor {
namespace {

using Lines = std::vector<Text>;

const Text kGeneral(kGeneralMarker);
const Text kLearned(kLearnedMarker);

// What a test compares of a learned entry. Id and index are left out, so the expected lists need
// not change with line positions; Show checks those two against each other.
struct Shown {
    Text key;
    bool whole;
    Lines replies;
    bool operator==(const Shown&) const = default;
};

// GoogleTest uses this to print the entries when a comparison fails; without it the message would
// show raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    out << (s.whole ? "entry " : "replies of ") << s.key << ":";
    for (const Text& r : s.replies) out << " [" << r << "]";
    return out;
}

std::vector<Shown> Show(const LearnedKnowledge& learned, const Dictionary& dictionary) {
    std::vector<Shown> out;
    for (const LearnedEntry& e : learned.List(dictionary)) {
        out.push_back({e.key, e.wholeEntry, e.replies});
        // Each listed index must still lead to the line with the listed id, also after inserts
        // have moved lines.
        EXPECT_EQ(dictionary.IdAt(e.index), e.id);
    }
    return out;
}

// It holds five entries besides the markers. The test of an unrelated shipped file counts on that
// number, where two matches are too few and three are enough.
const Lines kShipped = {
    kLearned, "a=1;", "b=2;", "//Przeklenstwa", "c=3;", "e=5;", kGeneral, "d=4;",
};

TEST(LearnedKnowledge, EarlierLearningIsWhatTheShippedFileLacksAndLearningSinceTheLoadComesFirst) {
    Dictionary dictionary = BuildDictionary({
                                                kLearned,
                                                "nowe=x;",  // learned in an earlier run
                                                "a=1;",
                                                "b=2;y;z;",  // two replies learned into a shipped entry
                                                "//Przeklenstwa", "c=3;",
                                                "e=6;",          // a shipped entry edited by hand: not the bot's
                                                "co to=slowo;",  // learned above the general marker
                                                kGeneral,
                                                "d=4;w;",   // a reply learned anywhere
                                                "moje=q;",  // the user's own entry below the general marker
                                            })
                                .dictionary;
    // The dictionary as it stands here is the loaded state. What is inserted or appended
    // afterwards counts as learned since the load.
    const LearnedKnowledge learned(dictionary, &kShipped);
    EXPECT_TRUE(learned.ComparedWithShipped());
    // The whole entries come first in file order, then the shipped entries with learned replies.
    // "e" is missing because its shipped reply was replaced, not extended, and "moje" because it
    // stands below the general marker.
    EXPECT_EQ(Show(learned, dictionary), (std::vector<Shown>{
                                             {"nowe", true, {"x"}},
                                             {"co to", true, {"slowo"}},
                                             {"b", false, {"y", "z"}},
                                             {"d", false, {"w"}},
                                         }));

    // What is learned from now on comes first, latest first.
    dictionary.Insert(1, "swieze=");
    dictionary.AppendToLine(1, "odpowiedz;");
    // The last line is "moje=q;". Only the new reply counts as learned, so it is listed as replies
    // of an entry, without "q".
    dictionary.AppendToLine(dictionary.size() - 1, "pozniej;");
    EXPECT_EQ(Show(learned, dictionary), (std::vector<Shown>{
                                             {"moje", false, {"pozniej"}},
                                             {"swieze", true, {"odpowiedz"}},
                                             {"nowe", true, {"x"}},
                                             {"co to", true, {"slowo"}},
                                             {"b", false, {"y", "z"}},
                                             {"d", false, {"w"}},
                                         }));
    EXPECT_FALSE(learned.IsWholeEntry(dictionary, dictionary.IdAt(dictionary.size() - 1)));
    EXPECT_TRUE(learned.IsWholeEntry(dictionary, dictionary.IdAt(1)));
}

// The key alone cannot decide between the two lines. "x=1;" at index 2 is the same as the shipped
// line, which leaves the empty "x=" at index 1 as the learned one.
TEST(LearnedKnowledge, ALearnedDuplicateOfAShippedKeyIsTheOneTheShippedFileLacks) {
    const Lines shipped = {kLearned, "x=1;", kGeneral};
    const Dictionary dictionary = BuildDictionary({kLearned, "x=", "x=1;", kGeneral}).dictionary;
    const LearnedKnowledge learned(dictionary, &shipped);
    EXPECT_EQ(Show(learned, dictionary), (std::vector<Shown>{{"x", true, {}}}));
    EXPECT_EQ(learned.List(dictionary)[0].index, 1u);
}

TEST(LearnedKnowledge, WithoutAShippedFileOnlyLearningSinceTheLoadCounts) {
    Dictionary dictionary = BuildDictionary({kLearned, "nowe=x;", "b=2;y;", kGeneral}).dictionary;
    const LearnedKnowledge learned(dictionary, nullptr);
    EXPECT_FALSE(learned.ComparedWithShipped());
    // With nothing to compare against, neither "nowe" nor the second reply of "b" can be known as
    // learned.
    EXPECT_TRUE(learned.List(dictionary).empty());
    dictionary.AppendToLine(2, "teraz;");
    EXPECT_EQ(Show(learned, dictionary), (std::vector<Shown>{{"b", false, {"teraz"}}}));
}

TEST(LearnedKnowledge, AShippedFileTheDictionaryDidNotGrowFromIsNotComparedWith) {
    // Two of the five shipped entries: the folder holds a dictionary of its own.
    const Dictionary dictionary =
        BuildDictionary({kLearned, "a=1;", "moje=x;", "inne=y;", kGeneral, "d=4;"}).dictionary;
    // Only "a" and "d" match. Comparing anyway would take the folder's own entries for learned
    // ones, as happens to "moje" in the second dictionary, which passes the check.
    const LearnedKnowledge learned(dictionary, &kShipped);
    EXPECT_FALSE(learned.ComparedWithShipped());
    EXPECT_TRUE(learned.ShippedUnrelated());
    EXPECT_TRUE(learned.List(dictionary).empty());
    // Three of five is enough.
    const Dictionary grown = BuildDictionary({kLearned, "a=1;", "b=2;", "moje=x;", kGeneral, "d=4;"}).dictionary;
    const LearnedKnowledge fits(grown, &kShipped);
    EXPECT_TRUE(fits.ComparedWithShipped());
    EXPECT_EQ(Show(fits, grown), (std::vector<Shown>{{"moje", true, {"x"}}}));
}

// "inne" counts although it is the last line. With a general marker above it, it would be taken
// for the user's own entry, like "moje" in the first test.
TEST(LearnedKnowledge, WithoutMarkersTheWholeFileIsWhereLearningLands) {
    const Lines shipped = {"a=1;"};
    const Dictionary dictionary = BuildDictionary({"nowe=", "a=1;", "inne=2;"}).dictionary;
    const LearnedKnowledge learned(dictionary, &shipped);
    EXPECT_EQ(Show(learned, dictionary), (std::vector<Shown>{{"nowe", true, {}}, {"inne", true, {"2"}}}));
}

TEST(LearnedKnowledge, TenThousandLinesPairUp) {
    // Ten thousand shipped entries, every tenth with a learned reply and a
    // learned entry above every hundredth.
    Lines shipped = {kLearned};
    for (int i = 0; i < 10000; ++i) shipped.push_back("k" + std::to_string(i) + "=r;");
    shipped.push_back(kGeneral);
    Lines loaded = {kLearned};
    for (int i = 0; i < 10000; ++i) {
        // The learned line goes in before its "k" entry, so from there on every shipped line
        // stands one place further down for each hundred passed.
        if (i % 100 == 0) loaded.push_back("nauczone" + std::to_string(i) + "=");
        loaded.push_back("k" + std::to_string(i) + (i % 10 == 0 ? "=r;nowa;" : "=r;"));
    }
    loaded.push_back(kGeneral);
    const Dictionary dictionary = BuildDictionary(loaded).dictionary;
    const LearnedKnowledge learned(dictionary, &shipped);
    const std::vector<LearnedEntry> list = learned.List(dictionary);
    std::size_t whole = 0;
    for (const LearnedEntry& e : list) whole += e.wholeEntry ? 1 : 0;
    EXPECT_EQ(whole, 100u);
    // 100 whole entries, from i = 0, 100 and so on, and 1000 shipped entries with the reply
    // "nowa", from every tenth i.
    EXPECT_EQ(list.size(), 100u + 1000u);
}

TEST(LearnedKnowledge, SearchIgnoresCaseAndPolishLetters) {
    LearnedEntry entry;
    entry.key = "cze\x9C\xE6, mi\xB3o mi";                  // cześć, miło mi
    entry.replies = {"nie, ale lubi\xEA \xBF\xF3\xB3wie"};  // lubię żółwie
    // The caller folds the query, while the entry is passed as it is. The queries hit the key or a
    // reply, also in the middle of the text, and the empty one matches every entry.
    for (const char* query : {"czesc", "CZE\x8C\xC6", "mi\xB3o", "zolw", "\xAF\xD3\xA3W", ""}) {
        EXPECT_TRUE(EntryMatches(entry, SearchFold(query))) << query;
    }
    EXPECT_FALSE(EntryMatches(entry, SearchFold("psa")));
}

// The offset 2 skips "k=", but begin still counts from the start of the line, so "bc" begins at 5.
// The two semicolons in a row give an empty piece of length 0, and "d" has none after it and is
// marked unterminated.
TEST(ReplyPieces, EachEndedBySemicolonAndAnUnendedTail) {
    const std::vector<ReplyPiece> pieces = SplitReplyPieces("k=a;;bc;d", 2);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].begin, 2u);
    EXPECT_EQ(pieces[0].length, 1u);
    EXPECT_EQ(pieces[1].length, 0u);
    EXPECT_EQ(pieces[2].begin, 5u);
    EXPECT_FALSE(pieces[3].terminated);
    EXPECT_TRUE(SplitReplyPieces("k=", 2).empty());
}

}  // namespace
}  // namespace velmor
