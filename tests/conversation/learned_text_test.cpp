// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "conversation/learned_text.h"
#include "conversation/normalise.h"
#include "support/bot.h"
#include "text/polish_letters.h"
#include "text/utf8.h"

namespace velmor {
namespace {

using testing::Bot;
using testing::TempFolder;

TEST(LearnedText, KeysThatWouldBeDeadOrKillAnotherAreNotInserted) {
    const Dictionary dictionary({
        "//Dodatkowo wyuczone",  // 0
        "pokaz magie=<puff>;",   // 1
        "$kot=kotki;",           // 2
        "//Na koniec ogolne",    // 3
        "tak=no tak;",           // 4
    });
    struct Case {
        const char* key;
        long long at;
        bool allowed;
    };
    const Case cases[] = {
        {"pokaz magie teraz", 1, true},   // above the key it begins with
        {"pokaz magie teraz", 3, false},  // below it: "pokaz magie" always takes it first
        {"pokaz", 1, false},              // above "pokaz magie": it would take all its matches
        {"pokaz", 5, true},               // below it, it takes nothing away
        {"kotek", 1, true},               // a "$" key lets the scan go on
        {"tak to", 3, true},
        {"tak to", 5, false},  // "tak" above takes every line beginning "tak "
        {"nie wiem", 5, true},
        {"a=b", 1, false},  // the first "=" would end it
        {"$", 1, false},    // a bare marker matches nothing
        {"", 1, false},
        {"Hej", 1, false},            // capitals never meet the lower-cased line
        {"&~kot?", 1, false},         // a forms line, not a key to learn
        {"&smok + zloto", 1, false},  // a word key
        {"cokolwiek", -1, true},      // a missing marker: the insert itself refuses
    };
    for (const Case& c : cases) EXPECT_EQ(MayInsertKey(dictionary, c.at, c.key), c.allowed) << c.key << " @" << c.at;
}

TEST(LearnedText, FormsOfKeysAndReplies) {
    EXPECT_EQ(LearnedKeyForm(FromUtf8("Cześć, miło Cię WIDZIEĆ")), "czesc, milo cie widziec");
    const Text typed = FromUtf8("Odległa JASNA Galaktyka:Żółw");
    EXPECT_EQ(LearnedReplyForm(typed), FromUtf8("odległa jasna galaktyka :żółw"));
    Text folded = LearnedReplyForm(typed);
    FoldPolishText(folded);
    EXPECT_EQ(folded, NormaliseLine(typed));  // the reply folds to the line every test saw

    EXPECT_TRUE(MayLearnReply("dobrze"));
    EXPECT_TRUE(MayLearnReply("{ to nic"));
    EXPECT_TRUE(MayLearnReply("} a potem {"));
    EXPECT_FALSE(MayLearnReply("{pomoc}nic"));
    EXPECT_FALSE(MayLearnReply("a {im} b"));
}

// A CR or LF inside a line would split the line it is learned into.
TEST(LearnedText, ACarriageReturnInsideALineIsASpace) {
    Bot bot;
    bot.Say("czesc");
    bot.Say("ala\rma\nrybki");
    EXPECT_EQ(bot.Said().front(), "Ty: ala ma rybki");
    const std::vector<Text> lines = bot.DictionaryLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "hej=ala ma rybki;"), lines.end());
}

// A question asked again before it was answered gets no second entry: the
// answer goes to the one there is.
TEST(LearnedText, AnUnansweredQuestionAskedTwiceIsOneEntry) {
    Bot bot;
    bot.Say("gdzie mieszkasz?");
    bot.Say("gdzie mieszkasz?");
    bot.Say("w wiezy");
    const std::vector<Text> lines = bot.DictionaryLines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const Text& l) { return BeginsWith(l, "gdzie mieszkasz?="); }), 1);
    // The second asking was itself the answer to the first, as any line is.
    EXPECT_EQ(lines[1], "gdzie mieszkasz?=gdzie mieszkasz?;w wiezy;");
}

// A short reply with capitals and Polish letters becomes a key in the form
// the scan compares; the line learned into it keeps its Polish letters, and
// after a restart the bot says it as the user wrote it.
TEST(LearnedText, PolishLettersKeptInRepliesAndFoldedInKeysAcrossARestart) {
    std::string dictionary = TempFolder::Lines({
        "//Dodatkowo wyuczone",
        FromUtf8("czesc=Miło Cię znać;"),
        "//Przeklenstwa",
        "//Pytania komputera",
        "//Na koniec og\xF3lne",
    });
    std::string saved;
    {
        Bot bot(dictionary);
        bot.Say("czesc");
        EXPECT_EQ(bot.session->state().PendingKey, "milo cie znac");
        bot.Say(FromUtf8("Odległa Jasna Galaktyka"));
        bot.session->FormCloseQuery();
        saved = TempFolder::Read(bot.folder.File("dict.ai"));
    }
    EXPECT_NE(saved.find(FromUtf8("\r\nmilo cie znac=odległa jasna galaktyka;\r\n")), std::string::npos) << saved;
    Bot later(saved);
    later.Say(FromUtf8("miło cię znać"));
    ASSERT_GE(later.Said().size(), 2u);
    EXPECT_EQ(later.Said()[1], FromUtf8("Velmor: odległa jasna galaktyka"));
}

}  // namespace
}  // namespace velmor
