// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "knowledge/dictionary.h"
#include "knowledge/key_form.h"
#include "knowledge/line_file.h"

namespace velmor {
namespace {

// A file large enough to be split by several workers, with every kind of
// line and line break, some of them straddling where the stretches begin.
std::string LargeDictionaryText() {
    std::mt19937 rng(3);
    const char* const breaks[] = {"\r\n", "\n", "\r", "\r\n", "\r\n"};
    const char* const lines[] = {
        "kot=miau;",           "co robisz?=nic;",       "$bot=jestem;",
        "Xpogod=ladnie?;",     "=pusty klucz;",         "",
        "bez znaku rownosci",  "//Na koniec og\xF3lne", "//PRZEKLENSTWA",
        "//Pytania komputera", "//Dodatkowo wyuczone",  "jak sie masz?=dobrze;",
        "^anie=ladne;",        "pytanie?=tak?;a?;",
    };
    std::string text;
    while (text.size() < (std::size_t{9} << 20)) {
        text += lines[rng() % std::size(lines)];
        text += std::to_string(rng() % 1000);
        text += breaks[rng() % std::size(breaks)];
        // A long line now and then, so some stretches hold few lines.
        if (rng() % 5000 == 0) text += std::string(300000, 'x') + "=dlugi;\n";
    }
    text += "ostatnia bez konca=ok;";
    return text;
}

TEST(DictionarySplit, ALargeFileSplitSideBySideLoadsAsOneReadLineByLine) {
    const std::string text = LargeDictionaryText();
    const DictionaryFile split = BuildDictionaryText(text);
    const DictionaryFile one = BuildDictionary(SplitLines(text));
    ASSERT_EQ(split.dictionary.size(), one.dictionary.size());
    EXPECT_EQ(split.dictionary.FileLineCount(), one.dictionary.FileLineCount());
    for (std::size_t i = 0; i < one.dictionary.size(); ++i) {
        const DictionaryLine& a = split.dictionary[i];
        const DictionaryLine& b = one.dictionary[i];
        ASSERT_EQ(a.text, b.text) << i;
        ASSERT_EQ(a.keyLength, b.keyLength) << i;
        ASSERT_EQ(a.hasQuestionMark, b.hasQuestionMark) << i;
        ASSERT_EQ(a.form, b.form) << i;
        ASSERT_EQ(split.dictionary.IdAt(i), i);
    }
    EXPECT_EQ(split.QuestionKeys, one.QuestionKeys);
    EXPECT_EQ(split.sections.GeneralSectionIndex, one.sections.GeneralSectionIndex);
    EXPECT_EQ(split.sections.CurseSectionIndex, one.sections.CurseSectionIndex);
    EXPECT_EQ(split.sections.BotQuestionSectionIndex, one.sections.BotQuestionSectionIndex);
    EXPECT_EQ(split.sections.LearnedInsertIndex, one.sections.LearnedInsertIndex);
    EXPECT_EQ(split.dictionary.Join(), one.dictionary.Join());
    // The lines with "?" are met by the walk alike, in file order.
    for (const char* input : {"co robisz? kot", "", "jak sie masz? pytanie"}) {
        std::vector<std::size_t> a;
        std::vector<std::size_t> b;
        split.dictionary.Walk(
            input, [] { return true; },
            [&](std::uint32_t id, const DictionaryLine&, bool may) {
                a.push_back(split.dictionary.Position(id) * 2 + may);
                return true;
            });
        one.dictionary.Walk(
            input, [] { return true; },
            [&](std::uint32_t id, const DictionaryLine&, bool may) {
                b.push_back(one.dictionary.Position(id) * 2 + may);
                return true;
            });
        EXPECT_EQ(a, b) << input;
    }
}

// The index of a dictionary this large is worked out by runs of lines side
// by side: the walk still meets every line that matches, and a key is found
// at its first line.
TEST(DictionarySplit, ALargeDictionarysIndexMissesNoLineThatMatches) {
    const DictionaryFile file = BuildDictionaryText(LargeDictionaryText());
    const Dictionary& dictionary = file.dictionary;
    for (const char* input : {"kot123 co robisz?7", "jak sie masz?5 pogoda", "spiewanie ladne"}) {
        std::vector<bool> walked(dictionary.size(), false);
        dictionary.Walk(
            input, [] { return false; },
            [&](std::uint32_t id, const DictionaryLine&, bool may) {
                if (may) walked[dictionary.Position(id)] = true;
                return true;
            });
        for (std::size_t i = 0; i < dictionary.size(); ++i) {
            if (dictionary[i].keyLength != 0 && MatchKeyText(input, dictionary[i].Key())) {
                ASSERT_TRUE(walked[i]) << input << " / " << dictionary[i].Key();
            }
        }
    }
    for (const char* key : {"kot5", "co robisz?999", "$bot17", "nie ma takiego"}) {
        long long first = -1;
        for (std::size_t i = 0; i < dictionary.size() && first < 0; ++i) {
            if (dictionary[i].keyLength != 0 && dictionary[i].Key() == key) first = static_cast<long long>(i);
        }
        EXPECT_EQ(dictionary.FindKey(key), first) << key;
    }
}

}  // namespace
}  // namespace velmor
