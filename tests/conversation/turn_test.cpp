// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "conversation/number_game.h"
#include "support/bot.h"
#include "text/failure.h"

namespace velmor {
namespace {

using testing::Bot;
using testing::TempFolder;
using Lines = std::vector<Text>;
using Ranges = std::vector<int>;

// What the console shows of these conversations (the chat log, every request
// and wait, the saved files) is checked by the cases of the same name under
// tests/conversations/; here only what it cannot show: the ranges of the
// draws asked for and the conversation state between the turns.

// Case greeting-learning-name.
TEST(Turn, GreetingShortReplyLearningAndTheNameQuestionAfterAFallback) {
    Bot bot;
    bot.Say("Czesc", {0, 100, 0});
    EXPECT_EQ(bot.Ranges(), (Ranges{2, 1000, 2}));
    EXPECT_EQ(bot.DictionaryLines()[1], "hej=");  // the bot's short reply becomes a key
    EXPECT_EQ(bot.session->state().PendingKey, "hej");

    bot.Say("dobrze", {0, 0, 0, 0, 7, 0});
    EXPECT_EQ(bot.Ranges(), (Ranges{18, 18, 18, 1000, 32, 3}));  // one gate draw per line with "?"
    EXPECT_TRUE(bot.session->state().FallbackUsed);

    bot.Say("hmm", {1});
    EXPECT_TRUE(bot.session->state().AwaitingName);

    bot.Say("mam na imie ola", {0});
    EXPECT_EQ(bot.session->state().UserName, "ola");
    EXPECT_TRUE(bot.session->state().UserIsFemale);
    EXPECT_TRUE(bot.session->state().NameSettled);
}

TEST(Turn, HelpReplyCarriesNoInsultAndSettlesANegativeMood) {
    Bot bot(TempFolder::Lines({
        "//Dodatkowo wyuczone",
        "smutno=jestem tu. {pomoc}zadzwon pod 116 123;",
        "nudno=A Ty co?;",
        "//Przeklenstwa",
        "glupi=Ty tez? {pomoc}112;",
        "//Pytania komputera",
        "//Na koniec og\xF3lne",
    }));
    ConversationState& state = bot.session->Parts().state;
    struct Case {
        const char* input;
        int moodBefore;
        std::vector<std::uint64_t> draws;
        const char* reply;
        int moodAfter;
    } cases[] = {
        {"smutno mi", -20, {5, 0}, "jestem tu. zadzwon pod 116 123", 0},
        {"smutno mi", -3, {}, "jestem tu. zadzwon pod 116 123", 0},
        {"smutno mi", 12, {}, "jestem tu. zadzwon pod 116 123", 12},
        {"smutno ty", -1, {}, "jestem tu. zadzwon pod 116 123", 0},  // "ty" lifts it to 0 first
        {"glupi", -20, {5, 0}, "Ty tez? 112", 0},                    // the curse section lowers, the help settles
        {"nudno", -20, {0, 0, 5, 0}, "A ty psie co?", -20},          // no tag: as before
    };
    for (const Case& c : cases) {
        state.Mood = c.moodBefore;
        bot.random.values.assign(c.draws.begin(), c.draws.end());
        EXPECT_EQ(bot.Scan(c.input), c.reply) << c.input;
        EXPECT_EQ(state.Mood, c.moodAfter) << c.input;
    }
}

TEST(Turn, NumberGameCyclesAndLeavesTheConversationAlone) {
    Bot bot;
    bot.session->Parts().state.PendingKey = "czeka";
    bot.session->Parts().state.AwaitingName = true;
    const char* answers[] = {"tysiac piecset sto dziewiencset", "dwa miliony trzysta", "czterysta",
                             "moze sto piecdziesiat?", "tysiac piecset sto dziewiencset"};
    const char* numbers[] = {"12", " -7", "$FF", "x1f", "0X1F"};
    for (int i = 0; i < 5; ++i) {
        bot.Say(numbers[i]);
        EXPECT_EQ(bot.Said(), (Lines{"Ty: " + Text(numbers[i]), "Velmor: " + Text(answers[i]), ""}));
    }
    EXPECT_EQ(bot.Requests(),
              (Lines{"Speak \\Vol=1\\Velmor: tysiac piecset sto dziewiencset", "Play Explain",
                     "Speak \\Vol=1\\Velmor: dwa miliony trzysta", "Play Explain", "Speak \\Vol=1\\Velmor: czterysta",
                     "Play Explain", "Speak \\Vol=1\\Velmor: moze sto piecdziesiat?", "Play Explain",
                     "Speak \\Vol=1\\Velmor: tysiac piecset sto dziewiencset", "Play Explain"}));
    EXPECT_TRUE(bot.Ranges().empty());
    EXPECT_EQ(bot.session->state().PendingKey, "czeka");
    EXPECT_TRUE(bot.session->state().AwaitingName);
    EXPECT_FALSE(bot.session->state().Greeted);
}

TEST(Turn, IntegerLiterals) {
    struct Case {
        const char* input;
        bool number;
    } cases[] = {
        {"12", true},          {"  -7", true},        {"+3", true},
        {"$ff", true},         {"x1f", true},         {"0x10", true},
        {"2147483647", true},  {"-2147483648", true}, {"0x00000000ffffffff", true},
        {"xd", true},  // excluded by name by the turn, not by the literal rule
        {"xdd", true},         {" xd", true},         {"xa", true},
        {"12a", false},        {"12 ", false},        {"", false},
        {"   ", false},        {"\t12", false},       {"2147483648", false},
        {"-$ff", false},       {"$", false},          {"0x", false},
        {"x123456789", false}, {"+", false},          {"1 2", false},
        {"$fg", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsIntegerLiteral(c.input), c.number) << "'" << c.input << "'";

    Bot bot;
    bot.Say("XD");  // lower-cased to "xd": an ordinary turn, not a number
    EXPECT_NE(bot.Said()[1], "Velmor: tysiac piecset sto dziewiencset");
}

// Case unanswered-question-learned.
TEST(Turn, UnansweredQuestionIsEchoedAndLearnedFromTheNextLine) {
    Bot bot;
    bot.Say("gdzie mieszkasz?", {0, 0, 0, 0});
    EXPECT_EQ(bot.Ranges(), (Ranges{18, 18, 18, 1000}));
    EXPECT_EQ(bot.DictionaryLines()[1], "gdzie mieszkasz?=");
}

// The echo of a question the bot cannot answer shows the user's own letters,
// lower-cased; a question asked back (kept folded) gets the table's.
TEST(Turn, TheEchoOfAnUnansweredQuestionKeepsThePolishLetters) {
    Bot bot;
    bot.Say("Gdzie mieszkasz, \xAF\xD3\xA3WIU?", {0, 0, 0, 0});  // "ŻÓŁWIU" in Windows-1250
    ASSERT_GE(bot.Said().size(), 2u);
    EXPECT_EQ(bot.Said()[1], "Velmor: gdzie mieszkasz, \xBF\xF3\xB3wiu?");
    EXPECT_EQ(bot.DictionaryLines()[1], "gdzie mieszkasz, zolwiu?=");
}

// A name told before the bot asks settles it: no name question comes after
// the next stock reply. Other words after "jestem" tell no name.
TEST(Turn, ANameToldUnaskedIsKeptAndNotAskedFor) {
    struct Case {
        const char* line;
        const char* name;  // "" when none is taken
        bool female;
    } const cases[] = {
        {"czesc, jestem Ola i lubie konie", "ola", true},
        {"mam na imie kuba", "kuba", false},
        {"Nazywam sie Zbyszek.", "zbyszek", false},
        {"jestem zmeczony", "", false},
        {"jestem olaf", "", false},
    };
    for (const Case& c : cases) {
        Bot bot;
        const Text before = bot.session->Parts().state.UserName;
        bot.Say(c.line);
        const ConversationState& state = bot.session->Parts().state;
        EXPECT_EQ(state.UserName, *c.name != '\0' ? Text(c.name) : before) << c.line;
        EXPECT_EQ(state.NameSettled, *c.name != '\0') << c.line;
        if (*c.name == '\0') continue;
        EXPECT_EQ(state.UserIsFemale, c.female) << c.line;
        // A line with no reply, then another: the name question would come now.
        bot.Say("xqzv wprt");
        bot.Say("bvcx mnbv");
        EXPECT_FALSE(state.AwaitingName) << c.line;
    }
}

// The front end's "Bez przekleństw" reaches the angry scan: the same draws,
// a mild word and a mild oath where the curses would stand.
TEST(Turn, AnAngryScanSwearsUnlessTheUserChoseNot) {
    for (const bool noSwearing : {false, true}) {
        Bot bot;
        bot.controls.noSwearing = noSwearing;
        bot.session->Parts().state.Mood = -20;
        bot.random.Push({0, 1, 1, 1, 1});
        const Text reply = bot.Scan("glupi");
        EXPECT_EQ(reply, noSwearing ? "kurcz\xEA sam taki jestes \xB3obuzie" : "kurwa sam taki jestes huju");
        EXPECT_EQ(bot.Ranges(), (Ranges{18, 2, 2, 20, 3})) << noSwearing;
    }
}

// Case long-question-thought-remark.
TEST(Turn, AnsweredLongQuestionWithAThoughtRemark) {
    Bot bot;
    bot.Say("jak sie masz dzisiaj?", {0, 0, 0, 0, 1, 0, 1, 0});
    EXPECT_EQ(bot.Ranges(), (Ranges{1, 18, 2, 1000, 6, 4, 3, 2}));
    EXPECT_EQ(bot.session->state().PendingKey, "");
}

// Case dollar-key-random-question-kept-reply.
TEST(Turn, DollarKeyRandomQuestionLongReplyAndTheKeptReplyLater) {
    Bot bot;
    bot.Say("lubie koty", {0, 1, 1, 1, 0, 0});
    EXPECT_EQ(bot.Ranges(), (Ranges{2, 18, 2, 9, 2, 1000}));
    EXPECT_EQ(bot.session->state().Mood, 2);  // both matching lines saw "ty"
    EXPECT_EQ(bot.session->state().DeferredReplies, (std::deque<Text>{"kotki sa super"}));
    EXPECT_EQ(bot.session->state().LastQuestion, "dlaczego lubisz koty?");

    // With no reply to the answer, the stock-line fallback says the kept reply.
    bot.Say("pizza", {0, 0, 0, 0, 5, 0});
    EXPECT_TRUE(bot.session->state().DeferredReplies.empty());
}

// A dictionary of many "$" keys keeps at most kMostKeptReplies of their
// replies: the oldest go first, and the fallback says the oldest still kept.
TEST(Turn, KeptRepliesAreCappedAndTheOldestGoFirst) {
    const std::size_t keys = kMostKeptReplies + 3;
    std::string dictionary = "//Dodatkowo wyuczone\r\n";
    for (std::size_t i = 0; i < keys; ++i) dictionary += "$kot=r" + std::to_string(i) + ";\r\n";
    dictionary += "//Na koniec og\xF3lne\r\n";
    Bot bot(dictionary);
    bot.Say("kot");
    const auto& kept = bot.session->state().DeferredReplies;
    ASSERT_EQ(kept.size(), kMostKeptReplies);
    EXPECT_EQ(kept.front(), "r3");
    EXPECT_EQ(kept.back(), "r" + std::to_string(keys - 1));
    // Every matched line still gave the reply of the turn: the last one's.
    EXPECT_EQ(bot.Said()[1], "Velmor: r" + std::to_string(keys - 1));

    bot.Say("kot");
    ASSERT_EQ(kept.size(), kMostKeptReplies);
    EXPECT_EQ(kept.front(), "r3");
}

TEST(Turn, WhatIsQuestionLearnsTheWordAndTheExplanationFollows) {
    Text dictionary = testing::kScenarioDictionary + "co to=nie mam pojecia;\r\n";
    Bot bot(dictionary);
    bot.Say("co to jest smok", {0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(bot.Ranges(), (Ranges{1, 18, 18, 18, 2, 1000, 2}));
    EXPECT_EQ(bot.Said(), (Lines{"Ty: co to jest smok", "Velmor: nie mam pojecia", ""}));
    EXPECT_EQ(bot.Requests(),
              (Lines{"Wait 500", "Play Read", "Speak \\Vol=1\\nie mam pojecia", "Play Decline", "Play Greet"}));
    EXPECT_EQ(bot.DictionaryLines()[13], "smo=");  // above "//Na koniec ogólne"
    EXPECT_EQ(bot.DictionaryLines()[14], "//Na koniec og\xF3lne");
    EXPECT_TRUE(bot.session->state().QuestionOpen);

    bot.Say("to jest wielki gad", {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(bot.DictionaryLines()[13], "smo=to jest wielki gad;");
    const Lines requests = bot.Requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "Play Write"), requests.end());
    EXPECT_NE(std::find(requests.begin(), requests.end(), "Wait 2000"), requests.end());
}

TEST(Turn, WhatIsQuestionWithoutTheGeneralSectionFailsTheTurn) {
    Bot bot(TempFolder::Lines({"//Dodatkowo wyuczone", "co to=nie mam pojecia;"}));
    try {
        bot.Say("co to jest smok", {0, 0, 0, 0});
        FAIL();
    } catch (const Failure& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
    EXPECT_EQ(bot.Said(), (Lines{"Ty: co to jest smok"}));  // the reply is never logged
}

TEST(Turn, AskingBackAnswersTheLastQuestion) {
    Bot bot;
    bot.session->Parts().state.LastQuestion = "jak sie masz";
    bot.Say("dobrze, a ty?", {0, 0, 0, 0, 0});
    const Lines said = bot.Said();
    EXPECT_EQ(said[1], "Velmor: dobrze, a u ciebie wszystko gra");
    EXPECT_EQ(bot.Requests().front(), "Play Think");

    // "na tym" contains "a ty" but is no asking back.
    bot.Say("na tym stole", {});
    EXPECT_EQ(bot.Requests().front().rfind("Wait", 0), 0u);
}

// Case magic-and-kiss; the console has no message box, so the magic's
// message is seen here.
TEST(Turn, MagicShowsItsMessage) {
    Bot bot;
    bot.Say("magia", {0, 0, 0, 0});
    EXPECT_EQ(bot.controls.messages, (Lines{"Zaczarowane okienko Velmora :D"}));
}

TEST(Turn, NulBytesNeverReachTheKnowledge) {
    Bot bot;
    bot.Say(Text("gdzie\0 jestes?", 14), {0, 0, 0, 0});
    EXPECT_EQ(bot.Said()[0], "Ty: gdzie jestes?");
    EXPECT_EQ(bot.DictionaryLines()[1], "gdzie jestes?=");
}

}  // namespace
}  // namespace velmor

namespace velmor {
namespace {

// Asking back needs its words as words: inside other words they ask nothing.
TEST(AskBack, TakesItsWordsOnlyAsWholeWords) {
    struct Case {
        const char* line;
        bool asksBack;
    } const cases[] = {
        {"dobrze, a ty?", true},
        {"a u ciebie?", true},
        {"a twoj kot?", true},
        {"a ty", true},
        {"mama tylko krzyczy", false},
        {"za tydzien", false},
        {"z okna twojej wiezy", false},
        {"na tydzien", false},
        {"a ty siedzisz na tym", false},
        // A question of the user's own is answered as itself.
        {"a ty ile masz lat?", false},
        {"a ty masz jakiegos szefa?", false},
        {"u mnie ok, a u ciebie jak?", true},
        {"dobrze, a ty? co robisz", true},
        // "czyli" and "na przyklad" turn back to the pending key only as words.
        {"czyli co", true},
        {"tanczylismy cala noc", false},
        {"na przykladowym zdjeciu", false},
    };
    for (const Case& c : cases) {
        testing::Bot bot;
        bot.Say(c.line);
        bool thought = false;
        for (const Text& request : bot.Requests()) thought = thought || request == "Play Think";
        EXPECT_EQ(thought, c.asksBack) << c.line;
    }
}

}  // namespace
}  // namespace velmor
