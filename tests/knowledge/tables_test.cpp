// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "knowledge/dictionary.h"
#include "knowledge/generator_table.h"
#include "knowledge/knowledge.h"
#include "knowledge/reply_list.h"
#include "support/reference/name_search.h"
#include "support/reference/table_scans.h"
#include "support/temp_folder.h"
#include "text/case_fold.h"
#include "text/failure.h"

namespace velmor {
namespace {

using testing::TempFolder;

TEST(Dictionary, QuestionKeysAndSectionIndexes) {
    const DictionaryFile file = BuildDictionary({
        "//DODATKOWO WYUCZONE",  // other letter case still counts
        "ile masz lat?=duzo;",
        "co?=a?;",
        "tak=czy?;",        // "?" only in replies: no question key
        "//Przeklenstwa ",  // trailing space: not the marker
        "//Przeklenstwa",
        "//Przeklenstwa",  // the first of two counts
        "co?=b;",
        "//pytania KOMPUTERA",
        "//Na koniec OG\xD3LNE",
        "=bez klucza?",
    });
    EXPECT_EQ(file.QuestionKeys, (std::vector<Text>{"ile masz lat?", "co?", "co?"}));
    EXPECT_EQ(file.sections.LearnedInsertIndex, 1);
    EXPECT_EQ(file.sections.CurseSectionIndex, 5);
    EXPECT_EQ(file.sections.BotQuestionSectionIndex, 8);
    EXPECT_EQ(file.sections.GeneralSectionIndex, 9);

    const DictionaryFile bare = BuildDictionary({"a=b;"});
    EXPECT_EQ(bare.sections.LearnedInsertIndex, 0);
    EXPECT_EQ(bare.sections.GeneralSectionIndex, -1);
}

TEST(Dictionary, KnownKeysAreExactAndTheEmptyKeyIsAlwaysKnown) {
    Dictionary dictionary({"Kot=a;", "pies=b=c;", "marker", "=x"});
    EXPECT_TRUE(Dictionary().IsKnownKey(""));
    EXPECT_TRUE(dictionary.IsKnownKey("pies"));
    EXPECT_FALSE(dictionary.IsKnownKey("kot"));
    EXPECT_FALSE(dictionary.IsKnownKey("marker"));
    dictionary.Insert(0, "nowy=");
    EXPECT_TRUE(dictionary.IsKnownKey("nowy"));
    EXPECT_EQ(dictionary.FindKey("pies"), 2);
    dictionary.AppendToLine(2, "dobrze;");
    EXPECT_EQ(dictionary[2].text, "pies=b=c;dobrze;");
    try {
        dictionary.Insert(-1, "x=");
        FAIL();
    } catch (const Failure& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
}

TEST(KnownNames, FirstNameInFileOrderThatBeginsAWord) {
    TempFolder folder;
    TempFolder::Write(folder.File("imiona.ai"), TempFolder::Lines({"ala", "", "alan", "ola", "adam", "ania", "ewa"}));
    struct Case {
        const char* input;
        const char* name;  // empty: none found
    } cases[] = {
        {"jestem alan", "ala"},    // "ala" begins the word "alan" and stands first in the file
        {"hej ola i ala", "ala"},  // file order wins, not the place in the line
        {"z adamem", "adam"},
        {"(ola)", "ola"},
        {"ola", "ola"},
        {"to ja,ewa", "ewa"},
        {"ja-ola", "ola"},
        {"2ola", ""},  // a digit belongs to the word
        {"spadam", ""},
        {"pytania", ""},
        {"szkola", ""},
        {"pozdrawiam kolage", ""},
        {"³"
         "ola",
         ""},  // after a Polish letter (l stroke): inside a word
        {"¹"
         "adam",
         ""},  // after a ogonek
        {"ß"
         "ola",
         ""},  // after sharp s
        {"»"
         "ola",
         "ola"},  // after a quotation mark of the code page
        {"nikt", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const KnownName known = FindKnownName(c.input, folder.File("imiona.ai"));
        EXPECT_EQ(known.found, *c.name != '\0') << c.input;
        EXPECT_EQ(known.name, c.name) << c.input;
    }
    std::remove(folder.File("imiona.ai").c_str());
    EXPECT_THROW(FindKnownName("ala", folder.File("imiona.ai")), Failure);
}

// The answer is indexed once per call; names of every length, repeats in the
// answer and names longer than the answer must all come out as a plain
// search of the word starts would have it.
TEST(KnownNames, AgreesWithAPlainSearchOfWordStarts) {
    TempFolder folder;
    const std::vector<Text> names = {"ab", "ba", "a", "abab", "bab", "b a", "abba", "bb", "aaaa"};
    Text file;
    for (const Text& name : names) file += name + "\r\n";
    TempFolder::Write(folder.File("imiona.ai"), file);
    auto plain = [&](std::string_view input) -> Text {
        const Text* name = reference::FindNameAtWordStart(names, input);
        return name ? *name : Text();
    };
    std::uint64_t state = 7;
    for (int round = 0; round < 400; ++round) {
        Text input;
        const int length = static_cast<int>(state % 9);
        for (int i = 0; i < length; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            input += "ab .x"[(state >> 33) % 5];
        }
        EXPECT_EQ(FindKnownName(input, folder.File("imiona.ai")).name, plain(input)) << input;
    }
}

TEST(GeneratorTable, LoadsKeysStartsAndSuccessors) {
    const GeneratorTable table = SplitGeneratorLines({"ala ma=2;", "kota=", "x=y=z"});
    EXPECT_EQ(table.GeneratorKeys(), (std::vector<Text>{"ala ma", "kota", "x"}));
    EXPECT_EQ(table.GeneratorValues(), (std::vector<Text>{"2;", "", "y=z"}));
    EXPECT_EQ(table.GeneratorStarts(), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(BuildGeneratorLines(table), (std::vector<Text>{"ala ma=2;", "kota=", "x=y=z"}));
}

TEST(GeneratorTable, SkippedLinesAreRenumberedSoNumbersKeepTheirKeys) {
    // Line 2 is skipped: "c d" (line 4, number 4) becomes key number 3.
    const GeneratorTable table = SplitGeneratorLines({"a b=4;2;x;", "", "e=1;4;", "c d=1;2;3;", "no equals", "=f="});
    EXPECT_EQ(table.GeneratorKeys(), (std::vector<Text>{"a b", "e", "c d"}));
    EXPECT_EQ(table.Value(0), "3;x;");  // number 2 named the skipped line and is dropped
    EXPECT_EQ(table.Value(1), "1;3;");
    EXPECT_EQ(table.Value(2), "1;2;");
    EXPECT_EQ(table.GeneratorStarts(), (std::vector<std::uint32_t>{0, 2}));
}

TEST(GeneratorTable, KeysWithEqualsSurviveASaveAndLoad) {
    GeneratorTable table;
    table.Append("=x", "2;");
    table.Append("a=b c", "1;");
    table.Append("d", "");
    const GeneratorTable reloaded = SplitGeneratorLines(BuildGeneratorLines(table));
    ASSERT_EQ(reloaded.size(), 3u);
    EXPECT_EQ(reloaded.GeneratorKeys(), (std::vector<Text>{"-x", "a-b c", "d"}));
    EXPECT_EQ(reloaded.GeneratorValues(), table.GeneratorValues());
}

TEST(GeneratorTable, IndexedLookupsAgreeWithAScan) {
    GeneratorTable table;
    const std::vector<Text> keys = {"Kot",
                                    "kot",
                                    "kota",
                                    "ko",
                                    "a b",
                                    "kot ma",
                                    "\xA3"
                                    "aba",
                                    "\xB3"
                                    "aba"};
    for (const Text& key : keys) table.Append(key, "");
    EXPECT_EQ(table.Find("KOT"), 0);
    EXPECT_EQ(table.Find("\xB3"
                         "ABA"),
              6);  // Polish letters fold too
    EXPECT_EQ(table.Find("k"), -1);
    const auto prefixed = table.WithPrefix("kot");
    EXPECT_EQ(std::vector<std::uint32_t>(prefixed.begin(), prefixed.end()), (std::vector<std::uint32_t>{1, 2, 5}));
    EXPECT_EQ(table.FirstSpacedFrom(0), 4);
    EXPECT_EQ(table.FirstSpacedFrom(5), 5);
    EXPECT_EQ(table.FirstSpacedFrom(6), -1);
}

// The key index is placed in the order of its slots, not of its keys; of keys
// equal ignoring case the first is still the one found, as loaded (by one
// thread, or by workers each filling shards of their own, for a chain of
// 75,000 keys), beside the dictionary's indexes, and with keys learned after.
TEST(GeneratorTable, TheFirstOfEqualKeysIsFoundHoweverTheIndexIsBuilt) {
    for (const int kWords : {3000, 25000}) {
        std::string text;
        const char* const casings[3] = {"slowo%d", "SLOWO%d", "Slowo%d"};
        for (int pass = 0; pass < 3; ++pass) {
            for (int w = 0; w < kWords; ++w) {
                char key[32];
                std::snprintf(key, sizeof key, casings[(pass + w) % 3], w);
                text += key;
                text += "=1;\r\n";
            }
        }
        auto check = [&](const GeneratorTable& table, const char* how) {
            for (int w = 0; w < kWords; w += 7) {
                const std::string key = "sLoWo" + std::to_string(w);
                EXPECT_EQ(table.Find(key), w) << how << " " << key;
            }
            // Prefixes are exact bytes: each casing once per word, in order.
            const auto lower = table.WithPrefix("slo");
            ASSERT_EQ(lower.size(), static_cast<std::size_t>(kWords)) << how;
            EXPECT_TRUE(std::is_sorted(lower.begin(), lower.end())) << how;
            EXPECT_EQ(table.WithPrefix("SLO").size(), static_cast<std::size_t>(kWords)) << how;
        };
        check(SplitGeneratorText(text), "as loaded");
        {
            Knowledge knowledge;
            knowledge.generator = SplitGeneratorText(text);
            knowledge.dictionary = BuildDictionaryText("kot=miau;\r\n").dictionary;
            knowledge.BuildIndexes();
            EXPECT_TRUE(knowledge.dictionary.Indexed());
            check(knowledge.generator, "beside the dictionary's");
            EXPECT_TRUE(knowledge.dictionary.IsKnownKey("kot"));
        }
        {
            GeneratorTable table = SplitGeneratorText(text);
            table.Append("NOWE slowo", "");
            table.Append("nowe SLOWO", "");
            const auto at = static_cast<long long>(kWords) * 3;
            EXPECT_EQ(table.Find("nowe slowo"), at);
            const auto prefixed = table.WithPrefix("now");
            EXPECT_EQ(std::vector<std::uint32_t>(prefixed.begin(), prefixed.end()),
                      (std::vector<std::uint32_t>{static_cast<std::uint32_t>(at + 1)}));
            EXPECT_EQ(table.Find("slowo0"), 0);
            check(table, "after learning");
        }
    }
}

// The prefix index of a loaded table stays sound while learning adds keys:
// keys of new prefixes (new buckets, taking lists of their own) and of loaded
// ones (loaded buckets, growing in their room or moving out of it), in
// several orders, as the word chain learns "co y" after "co g" over a file
// of "co =" and "tak=". Each bucket holds exactly its prefix's keys, in
// order, within its own room.
TEST(GeneratorTable, ThePrefixIndexStaysSoundWhileKeysAreLearned) {
    struct Case {
        const char* file;
        std::vector<const char*> learned;
    };
    std::string big;
    for (int w = 0; w < 300; ++w) big += "abc" + std::to_string(w) + "=1;\r\n";
    const std::vector<Case> cases = {
        {"co =\r\ntak=\r\n", {"n", "b", "tak", "co g", "co y", "co z", "tak", "takze", "nowy", "nowa"}},
        {"co =\r\ntak=\r\nnie=\r\n", {"xyz", "uvw", "tak", "nie", "co a", "nie", "tak", "co b"}},
        {big.c_str(), {"qqq", "rrr", "abcx", "abcy", "sss", "abcz", "ttt"}},
        {"", {"kot", "kota", "pies", "kotek"}},
    };
    for (const Case& c : cases) {
        GeneratorTable table = SplitGeneratorText(c.file);
        ASSERT_TRUE(table.PrefixIndexSound()) << c.file;
        for (int round = 0; round < 40; ++round) {
            for (const char* key : c.learned) {
                table.Append(key, "");
                ASSERT_TRUE(table.PrefixIndexSound()) << c.file << " " << key << " " << round;
            }
        }
    }
}

// A list holds a number when one of its ";"-terminated pieces is exactly its
// decimal text, whether the list is kept as numbers or, written otherwise
// (leading zeros, pieces that are no numbers, a tail), as its text.
TEST(GeneratorTable, SuccessorSearchFindsWholePiecesOnly) {
    const std::string longList = [] {
        std::string list;
        for (int n = 100; list.size() < 4000; ++n) list += std::to_string(n * 7) + ";";
        return list;
    }();
    struct Case {
        std::string list;
        std::uint64_t number;
    };
    const std::vector<Case> cases = {
        {"12;", 12},
        {"012;", 12},
        {"12", 12},
        {";12;", 12},
        {"x;12;", 12},
        {"112;", 12},
        {"121;", 12},
        {"5;12;7;", 12},
        {"5;120;7;", 12},
        {"12;;", 12},
        {"1;2;", 12},
        {"", 0},
        {";", 0},
        {"0;", 0},
        {"5;12", 12},
        {"7;12;", 7},
        {"99999999999;", 99999999999},
        {longList, 700},
        {longList, 701},
        {longList + "3", 3},
        {"3;" + longList, 3},
    };
    for (const Case& c : cases) {
        GeneratorTable table;
        table.Append("klucz", c.list);
        std::string list = c.list;
        for (int look = 0; look < 6; ++look) {  // a long list answers from its indexes after a few looks
            EXPECT_EQ(table.HoldsSuccessor(0, c.number), reference::HoldsKeyNumber(list, c.number))
                << list << " " << c.number;
            EXPECT_EQ(table.SuccessorSeparators(0), CountSeparators(list, ';')) << list;
        }
        // A list that grows keeps its indexes up to date.
        table.AddSuccessor(0, 424242);
        list += "424242;";
        for (std::uint64_t number : {std::uint64_t{424242}, c.number}) {
            EXPECT_EQ(table.HoldsSuccessor(0, number), reference::HoldsKeyNumber(list, number))
                << list << " " << number;
        }
    }
}

// A list of many kilobytes, as it grows (a link at a time, or a tail a later
// append finishes and so turns it into text), still answers every piece and
// every number as a walk of its text finds them.
TEST(GeneratorTable, AVeryLongListAnswersEveryPieceAsItGrows) {
    std::string list;
    for (int n = 1; list.size() < 20000; ++n) list += std::to_string(n * 37 % 100003) + ";";
    GeneratorTable table;
    table.Append("klucz", list);
    auto expectAgrees = [&] {
        const int separators = CountSeparators(list, ';');
        ASSERT_EQ(table.SuccessorSeparators(0), separators);
        for (long long k = -1; k <= separators + 2; k += k < 50 || k > separators - 50 ? 1 : 97) {
            ASSERT_EQ(table.SuccessorNumber(0, k), reference::PieceNumber(list, k)) << k;
        }
    };
    expectAgrees();
    expectAgrees();  // the second look answers from the index
    for (int step = 0; step < 300; ++step) {
        const std::uint64_t number = 500000 + static_cast<std::uint64_t>(step % 7);
        if (!table.HoldsSuccessor(0, number)) {
            table.AddSuccessor(0, number);
            list += std::to_string(number) + ";";
        }
        EXPECT_TRUE(table.HoldsSuccessor(0, number)) << step;
        if (step % 50 == 49) {
            // A tail joins the next number into one piece of its own.
            table.AppendToValue(0, "9");
            list += "9";
            table.AddSuccessor(0, 123);
            list += "123;";
            EXPECT_FALSE(table.HoldsSuccessor(0, 123)) << list.substr(list.size() - 20);
            EXPECT_TRUE(table.HoldsSuccessor(0, 9123));
        }
    }
    EXPECT_EQ(table.Value(0), list);
    expectAgrees();
}

// A turn an allocation failure stopped rolls the chain back to the mark set
// as it began: keys learned since (new prefixes, loaded ones, keys equal to
// earlier ones ignoring case) and links added to loaded, grown and text
// lists all go, and the table answers every look-up, and learns again, as a
// copy taken at the mark does.
TEST(GeneratorTable, RollBackPutsTheTableBackAsItStoodAtTheMark) {
    std::string file = "ala ma=2;3;\r\nkota=05;x;\r\nabc=1;\r\nabd=\r\nco ty=4;\r\n";
    for (int w = 0; w < 300; ++w) file += "slowo" + std::to_string(w) + "=" + std::to_string(1 + w % 5) + ";\r\n";
    auto learn = [](GeneratorTable& table) {
        table.AddSuccessor(0, 5);      // a loaded list grows
        table.AddSuccessor(0, 6);      // and grows again
        table.AddSuccessor(1, 4);      // a list kept as text
        table.AppendToValue(2, "7");   // a tail turns a list into text
        table.Append("abe", "");       // a loaded prefix
        table.Append("ALA MA", "1;");  // equal to a loaded key ignoring case
        table.Append("zzz", "");       // a new prefix
        table.Append("x y", "");
        table.AddSuccessor(table.size() - 1, 3);
        table.AddSuccessor(5, 99999999999);  // past 32 bits: the list becomes text
    };
    auto expectSame = [](const GeneratorTable& table, const GeneratorTable& copy, const char* when) {
        EXPECT_EQ(table.GeneratorKeys(), copy.GeneratorKeys()) << when;
        EXPECT_EQ(table.GeneratorValues(), copy.GeneratorValues()) << when;
        EXPECT_EQ(JoinGeneratorText(table), JoinGeneratorText(copy)) << when;
        for (const char* key : {"ala ma", "ALA MA", "kota", "abc", "abe", "zzz", "x y", "slowo7", "nic"}) {
            EXPECT_EQ(table.Find(key), copy.Find(key)) << when << " " << key;
        }
        for (const char* prefix : {"ala", "ALA", "abc", "abd", "abe", "zzz", "x y", "slo"}) {
            const auto a = table.WithPrefix(prefix);
            const auto b = copy.WithPrefix(prefix);
            EXPECT_EQ(std::vector<std::uint32_t>(a.begin(), a.end()), std::vector<std::uint32_t>(b.begin(), b.end()))
                << when << " " << prefix;
        }
        for (long long from = 0; from <= static_cast<long long>(copy.size()) + 1; ++from) {
            ASSERT_EQ(table.FirstSpacedFrom(from), copy.FirstSpacedFrom(from)) << when << " " << from;
        }
        for (std::size_t i = 0; i < copy.size(); ++i) {
            for (long long k = -1; k < 5; ++k)
                ASSERT_EQ(table.SuccessorNumber(i, k), copy.SuccessorNumber(i, k)) << when;
            ASSERT_EQ(table.HoldsSuccessor(i, 5), copy.HoldsSuccessor(i, 5)) << when;
        }
        EXPECT_TRUE(table.PrefixIndexSound()) << when;
    };
    for (const bool learnedBefore : {false, true}) {
        GeneratorTable table = SplitGeneratorText(file);
        if (learnedBefore) learn(table);  // so that grown and text lists are what the mark holds
        table.Mark();
        const GeneratorTable copy = table;
        learn(table);
        table.RollBack();
        expectSame(table, copy, learnedBefore ? "rolled back, after learning" : "rolled back");
        // What was rolled back is learned again as on the copy.
        GeneratorTable again = copy;
        learn(table);
        learn(again);
        expectSame(table, again, learnedBefore ? "learned again, after learning" : "learned again");
    }
}

}  // namespace
}  // namespace velmor
