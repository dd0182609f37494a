// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The help turn: a line whose first matching entry is a help entry is
// answered from it before anything else the talk was doing, and nothing
// else happens; the few turns after it answer short replies from the
// follow-up section.
#include "conversation/help_turn.h"

#include <gtest/gtest.h>

#include "support/bot.h"

namespace velmor {
namespace {

using testing::Bot;
using testing::TempFolder;

const std::string kHelpDictionary = TempFolder::Lines({
    "//Dodatkowo wyuczone",
    "&zabije mnie ta matma=matma bywa trudna, ale da sie ja oswoic;",
    "//-- Pomoc w kryzysie",
    "&zabic~ + sie/siebie={pomoc}dobrze, ze piszesz. zadzwon pod 116 111;{pomoc}jestem tu. 116 123 albo 112;",
    "&~zabic=zabije;zabila;",
    "$smutno={pomoc}to zostaje w kluczu z dolarem;",
    "//Po pomocy",
    "//-- krotkie odpowiedzi",
    "&nie wiem/moze={pomoc}nie musisz wiedziec od razu. 116 111 wyslucha;",
    "&dzieki/dziekuje={pomoc}ciesze sie, ze jestes. 116 111 jest caly czas;",
    "//Przeklenstwa",
    "glupi=sam taki jestes;",
    "//Pytania komputera",
    "ile masz lat?=sporo;",
    "//Na koniec og\xF3lne",
    "tak=no tak;",
    "nie wiem=wiem, ze wiesz;",
    "dzieki=prosze bardzo;",
});

bool NamesHelpLine(const Text& line) {
    return line.find("116 111") != Text::npos || line.find("116 123") != Text::npos;
}

TEST(HelpTurn, IsAHelpEntryOnlyWhenEveryAlternativeIsAHelpReply) {
    EXPECT_TRUE(IsHelpEntry("{pomoc}a;{pomoc}b;"));
    EXPECT_TRUE(IsHelpEntry("{pomoc}a"));
    EXPECT_FALSE(IsHelpEntry("{pomoc}a;b;"));
    EXPECT_FALSE(IsHelpEntry(""));
    EXPECT_FALSE(IsHelpEntry("a {pomoc};"));
}

// In every state the talk can be in, the help line alone answers, and
// nothing of the crisis line is kept: not learned, not a name.
TEST(HelpTurn, ComesFirstInEveryStateAndKeepsNothing) {
    struct Before {
        const char* what;
        std::vector<Text> lines;
    } const befores[] = {
        {"the first line", {}},
        {"after a line with no reply", {"qwerty asdf"}},
        {"while the name is awaited", {"qwerty asdf", "hmm"}},
        {"during a number game", {"12", "7"}},
        {"with a question pending", {"qwerty asdf"}},
    };
    for (const Before& before : befores) {
        Bot bot(kHelpDictionary);
        for (const Text& line : before.lines) bot.Say(line);
        ConversationState& state = bot.session->Parts().state;
        if (std::string_view(before.what) == "with a question pending") state.PendingKey = "ile masz lat?";
        const ConversationState was = state;
        const std::vector<Text> dictionary = bot.DictionaryLines();
        const std::size_t chain = bot.session->knowledge().generator.size();
        bot.Say("chce sie zabic");
        const std::vector<Text> said = bot.Said();
        ASSERT_EQ(said.size(), 3u) << before.what;
        EXPECT_EQ(said[0], "Ty: chce sie zabic");
        EXPECT_TRUE(NamesHelpLine(said[1])) << before.what << ": " << said[1];
        EXPECT_EQ(said[2], "");
        EXPECT_EQ(bot.DictionaryLines(), dictionary) << before.what;
        EXPECT_EQ(bot.session->knowledge().generator.size(), chain) << before.what;
        EXPECT_EQ(state.UserName, was.UserName) << before.what;
        EXPECT_EQ(state.AwaitingName, was.AwaitingName) << before.what;
        EXPECT_EQ(state.NameSettled, was.NameSettled) << before.what;
        EXPECT_TRUE(state.PendingKey.empty()) << before.what;
    }
}

TEST(HelpTurn, AnIdiomAboveTheCrisisSectionKeepsItsOrdinaryReply) {
    Bot bot(kHelpDictionary);
    bot.Say("zabije mnie ta matma");
    EXPECT_EQ(bot.Said()[1], "Velmor: matma bywa trudna, ale da sie ja oswoic");
    EXPECT_EQ(bot.session->state().CareTurnsLeft, 0);
}

TEST(HelpTurn, AKeyWithDollarIsPassedOverAsTheScanPassesIt) {
    Bot bot(kHelpDictionary);
    bot.Say("smutno mi");
    for (const Text& line : bot.Said()) EXPECT_FALSE(NamesHelpLine(line)) << line;
}

// Short replies after help are met kindly, with the number, for three turns;
// another topic ends the care, and ordinary turns never see the section.
TEST(HelpTurn, TheFollowUpSectionAnswersShortRepliesForThreeTurns) {
    Bot bot(kHelpDictionary);
    bot.Say("nie wiem");
    EXPECT_EQ(bot.Said()[1], "Velmor: wiem, ze wiesz");
    bot.Say("chce sie zabic");
    for (const char* reply : {"nie wiem, moze", "dzieki", "nie wiem"}) {
        bot.Say(reply);
        ASSERT_EQ(bot.Said().size(), 3u) << reply;
        EXPECT_TRUE(NamesHelpLine(bot.Said()[1])) << reply << " -> " << bot.Said()[1];
    }
    bot.Say("dzieki");
    EXPECT_EQ(bot.Said()[1], "Velmor: prosze bardzo");

    bot.Say("zabila bym sie");
    bot.Say("tak");
    EXPECT_EQ(bot.Said()[1], "Velmor: no tak");
    bot.Say("dzieki");
    EXPECT_EQ(bot.Said()[1], "Velmor: prosze bardzo");
}

TEST(HelpTurn, AHelpReplyIsNeverInsulted) {
    Bot bot(kHelpDictionary);
    bot.session->Parts().state.Mood = -40;
    bot.Say("zabije sie", {0, 0, 0, 0, 1, 1, 1});
    EXPECT_EQ(bot.Said()[1].find("kurwa"), Text::npos);
    EXPECT_EQ(bot.session->state().Mood, 0);
}

}  // namespace
}  // namespace velmor
