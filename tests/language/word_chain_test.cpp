// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "language/random.h"
#include "language/word_chain.h"
#include "support/reference/table_scans.h"

namespace velmor {
namespace {

struct Chain {
    GeneratorTable table;
    Text echo;
    long long cursor = 0;

    explicit Chain(const std::vector<Text>& lines = {}) : table(SplitGeneratorLines(lines)) {}

    Text Learn(std::string_view input, std::vector<std::uint64_t> draws = {}, bool stepping = false) {
        ScriptedRandom random(std::move(draws));
        Text opening = LearnWordChain(input, table, {echo, cursor}, stepping, random);
        ranges = random.Ranges();
        return opening;
    }
    std::vector<int> ranges;
};

TEST(WordChain, LearnsKeysLinksAndTheEcho) {
    Chain chain;
    EXPECT_EQ(chain.Learn("ala ma kota", {0}), "ala ma");
    EXPECT_EQ(chain.table.GeneratorKeys(), (std::vector<Text>{"ala ma", "kota"}));
    EXPECT_EQ(chain.table.Value(0), "2;");
    EXPECT_EQ(chain.echo, "kota");
    // "kota" was just learned, so the cursor takes the prefix branch: one candidate.
    EXPECT_EQ(chain.ranges, (std::vector<int>{1}));
    EXPECT_EQ(chain.cursor, 1);

    chain.Learn("ala ma kota", {0});  // nothing new the second time
    EXPECT_EQ(chain.table.size(), 2u);
    EXPECT_EQ(chain.table.Value(0), "2;");

    EXPECT_EQ(chain.Learn("czesc"), "");
    EXPECT_EQ(chain.echo, "czesc");
    EXPECT_EQ(chain.table.size(), 2u);
    EXPECT_EQ(chain.cursor, 0);  // not a key
}

TEST(WordChain, EmptyPiecesQuestionMarksAndSelfLinks) {
    Chain chain;
    chain.Learn("ala ma  kota", {0});
    EXPECT_EQ(chain.table.GeneratorKeys(), (std::vector<Text>{"ala ma", "...", "kota"}));
    EXPECT_EQ(chain.table.Value(0), "2;");
    EXPECT_EQ(chain.table.Value(1), "3;");

    chain.Learn("co to jest?", {0});
    EXPECT_EQ(chain.echo, "jest");
    EXPECT_EQ(chain.table.Key(4), "jest?");

    chain.Learn("no no no no", {0});
    const long long no = chain.table.Find("no");
    ASSERT_GE(no, 0);
    EXPECT_EQ(chain.table.Value(static_cast<std::size_t>(no)), std::to_string(no + 1) + ";");

    chain.Learn("Ala Ma kota", {0});  // look-ups ignore letter case
    EXPECT_EQ(chain.table.Find("ALA MA"), 0);
    EXPECT_EQ(chain.table.Value(0), "2;3;");
}

TEST(WordChain, ListMembershipIsByWholeNumbers) {
    Chain chain({"a b=12;", "x=", "c="});
    chain.Learn("a b x", {0});
    EXPECT_EQ(chain.table.Value(0), "12;2;");
    EXPECT_TRUE(reference::HoldsKeyNumber("5;12;7;", 12));
    EXPECT_FALSE(reference::HoldsKeyNumber("5;12", 12));
    EXPECT_FALSE(reference::HoldsKeyNumber("", 1));
}

TEST(WordChain, CursorStepsFromStartKeyToStartKey) {
    Chain chain({"k0=", "a b=", "x=", "c d=", "e f="});
    chain.cursor = 1;
    chain.Learn("nieznane", {}, true);  // not a key: from prev + 1 to the next start key
    EXPECT_EQ(chain.cursor, 3);
    chain.Learn("inne", {}, true);
    EXPECT_EQ(chain.cursor, 4);
    chain.Learn("dalej", {}, true);  // no wrap-around within a turn
    EXPECT_EQ(chain.cursor, 0);
    chain.Learn("znowu", {}, true);  // prev 0 stays 0: the search starts at 0 and finds "a b"
    EXPECT_EQ(chain.cursor, 1);
    chain.Learn("x", {}, false);  // a key shorter than three: no draw, cursor kept
    EXPECT_EQ(chain.cursor, 1);
    EXPECT_TRUE(chain.ranges.empty());
}

TEST(WordChain, PrefixPickIsUniformOverKeysInListOrder) {
    Chain chain({"zero=", "kot=", "kota=", "kotek="});
    ScriptedRandom random({2, 0});
    EXPECT_EQ(PickKeyByPrefix("kotlet", chain.table, random), 3);
    EXPECT_EQ(PickKeyByPrefix("zer", chain.table, random), 0);  // index 0 counts as none for callers
    EXPECT_EQ(PickKeyByPrefix("ko", chain.table, random), 0);
    EXPECT_EQ(PickKeyByPrefix("psy", chain.table, random), 0);
    EXPECT_EQ(random.Ranges(), (std::vector<int>{3, 1}));
}

TEST(WordChain, GeneratedSentences) {
    Chain chain({"koniec=", "ala ma=3;", "kota=4;2;", "i=1;", "samotny="});
    struct Case {
        long long start;
        std::vector<std::uint64_t> draws;
        const char* expected;
    } cases[] = {
        {0, {0, 0, 0}, "ala ma kota i "},    // a random opening; number 1 ends the walk
        {2, {1, 0}, "kota ala ma kota i "},  // "4;2;" picks 2 then back through "ala ma"
        {4, {1}, "..."},                     // an empty list: "..." one time in four
        {4, {0}, "samotny"},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(GenerateSentence(c.start, chain.table, random), c.expected) << c.start;
    }

    // A cycle stops at thirty keys.
    Chain loop({"x=", "a b=2;"});
    ScriptedRandom random({});
    const Text sentence = GenerateSentence(1, loop.table, random);
    EXPECT_EQ(sentence.size(), 30u * 4);  // thirty times "a b "

    // Garbage numbers end a walk as 1 does; no start keys give "..." without a draw.
    Chain broken({"x y=abc;", "z=99;"});
    ScriptedRandom none({});
    EXPECT_EQ(GenerateSentence(0, broken.table, none), "x y ");
    EXPECT_EQ(GenerateSentence(1, broken.table, none), "z ");
    Chain noStarts({"a=", "b="});
    EXPECT_EQ(GenerateSentence(0, noStarts.table, none), "...");
}

// A line that must not be learned moves the echo and the cursor as learning
// would (the same draws), but adds no key and no link.
TEST(WordChain, FollowingALineLearnsNothing) {
    Chain learned({"x=", "ala ma=", "kot=", "kota="});
    Chain followed({"x=", "ala ma=", "kot=", "kota="});
    learned.Learn("ala ma kota", {1});
    ScriptedRandom random({1});
    EXPECT_EQ(FollowWordChain("ala ma kota", followed.table, {followed.echo, followed.cursor}, false, random),
              "ala ma");
    EXPECT_EQ(random.Ranges(), learned.ranges);
    EXPECT_EQ(followed.echo, learned.echo);
    EXPECT_EQ(followed.cursor, learned.cursor);
    EXPECT_EQ(followed.table.GeneratorKeys(), (std::vector<Text>{"x", "ala ma", "kot", "kota"}));
    EXPECT_EQ(followed.table.Value(1), "");

    // A last word that is no key leaves no cursor, or steps to the next start key.
    ScriptedRandom none({});
    followed.cursor = 0;
    FollowWordChain("moj numer 601", followed.table, {followed.echo, followed.cursor}, true, none);
    EXPECT_EQ(followed.table.size(), 4u);
    EXPECT_EQ(followed.echo, "601");
    EXPECT_EQ(followed.cursor, 1);
}

}  // namespace
}  // namespace velmor
