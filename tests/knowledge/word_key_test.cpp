// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/word_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "knowledge/dictionary.h"
#include "knowledge/key_form.h"

namespace velmor {
namespace {

// A dictionary's sets and forms, as its "&{name}" and "&~word" lines define them.
const std::vector<Text> kLexiconLines = {
    "&~tabletka=tabletek;tabletki;tabletke;",
    "&~pocia\xB9\xE6=poci\xEA\xB3"
    "am;pocielam;pocial;",
    "&{dni}=poniedzia\xB3"
    "ek~;wtorek;w pi\xB9tek;",
    "&~poniedzia\xB3"
    "ek=poniedzialku;",
    "&{zart}=z nud\xF3w;ze smiechu;",
    "&{zagniezdzony}={dni};",
};

Lexicon LexiconOf(const std::vector<Text>& lines) {
    Lexicon lexicon;
    for (const Text& line : lines) AddToLexicon(lexicon, KeyOf(line), ReplyListOf(line));
    return lexicon;
}

TEST(WordKey, InflectionsSetsAndAbsentWordsMatchByTheirLines) {
    const Lexicon lexicon = LexiconOf(kLexiconLines);
    struct Case {
        const char* key;
        const char* input;
        bool matches;
    } const cases[] = {
        // Every listed form, and the word itself; a key written with Polish letters.
        {"&tabletka~", "wzielam tabletki", true},
        {"&tabletka~", "tabletka", true},
        {"&tabletka~", "tabletkowy", false},
        {"&pocia\xB9\xE6~ + sie", "znowu sie pocielam", true},
        {"&pocia\xB9\xE6~", "pocial", true},
        {"&pocia\xB9\xE6~", "pociag", false},
        // A set's phrases, several words long or inflected themselves.
        {"&{dni} + sprawdzian", "mam sprawdzian w piatek", true},
        {"&{dni} + sprawdzian", "mam sprawdzian piatek", false},
        {"&{dni} + sprawdzian", "sprawdzian od poniedzialku", true},
        {"&zaczynam od {dni}", "zaczynam od poniedzialku!", true},
        // None of: a set of idioms keeps a scary word harmless.
        {"&umrzec/umre - {zart}", "chyba umre", true},
        {"&umrzec/umre - {zart}", "umre ze smiechu", false},
        {"&umrzec/umre - {zart}", "umre z nudow", false},
        // A set inside a set matches nothing.
        {"&{zagniezdzony}", "wtorek", false},
        {"&{zagniezdzony} + wtorek", "wtorek", false},
        // Set and forms lines never match themselves.
        {"&{dni}", "wtorek", false},
        {"&~tabletka", "tabletki", false},
        {"&{dni}/{dni}", "wtorek", true},
    };
    std::vector<Text> lines = kLexiconLines;
    for (const Case& c : cases) {
        EXPECT_EQ(MatchWordKeyText(c.input, c.key, lexicon), c.matches) << c.key << " / " << c.input;
        EXPECT_EQ(MatchKeyText(c.input, c.key, lexicon), c.matches) << c.key << " / " << c.input;
        lines.push_back(Text(c.key) + "=a;");
    }
    // The dictionary's keys, read once with what their first words can be,
    // pass over no input that a key read afresh matches.
    const DictionaryFile file = BuildDictionary(lines);
    const Dictionary& d = file.dictionary;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const WordKey* key = d.WordKeyOf(d.IdAt(kLexiconLines.size() + i));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(MatchWordKey(*key, InputWords(cases[i].input), d.Words()).has_value(), cases[i].matches)
            << cases[i].key << " / " << cases[i].input;
    }
}

TEST(WordKey, TheFirstClauseMarksWhereAnEchoBegins) {
    const Lexicon lexicon;
    const std::string input = "no wiec lubie psy, bardzo";
    const auto match = MatchWordKey(ParseWordKey("&lubie + bardzo"), InputWords(input), lexicon);
    ASSERT_TRUE(match);
    EXPECT_EQ(input.substr(match->begin, match->end - match->begin), "lubie");
}

// The dictionary keeps its lexicon in step with its set and forms lines:
// learned, edited, removed and restored.
TEST(WordKey, TheDictionarysLexiconFollowsItsLines) {
    DictionaryFile file = BuildDictionary({"&{zwierze}=pies;kot;", "&{zwierze} + chory=przykro mi;"});
    Dictionary& d = file.dictionary;
    const std::uint32_t entry = d.IdAt(1);
    auto matches = [&](std::string_view input) {
        return MatchWordKey(*d.WordKeyOf(entry), InputWords(input), d.Words()).has_value();
    };
    EXPECT_TRUE(matches("moj kot jest chory"));
    EXPECT_FALSE(matches("moj chomik jest chory"));
    d.AppendToLine(0, "chomik;");
    EXPECT_TRUE(matches("moj chomik jest chory"));
    d.Replace(0, "&{zwierze}=ryba;");
    EXPECT_FALSE(matches("moj kot jest chory"));
    EXPECT_TRUE(matches("ryba chory"));
    const std::uint32_t setLine = d.IdAt(0);
    d.Remove(0);
    EXPECT_FALSE(matches("ryba chory"));
    d.Restore(setLine, 0);
    EXPECT_TRUE(matches("ryba chory"));
    // A second line of the same name adds to the set.
    d.Insert(0, "&{zwierze}=wielbland;");
    EXPECT_TRUE(matches("wielbland chory"));
    EXPECT_TRUE(matches("ryba chory"));
    // A copy matches as the original does.
    const Dictionary copy = d;
    EXPECT_TRUE(MatchWordKey(*copy.WordKeyOf(entry), InputWords("ryba chory"), copy.Words()).has_value());
}

}  // namespace
}  // namespace velmor
