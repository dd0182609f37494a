// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Rejoinders: entries tied to what the bot just said answer the very next
// line, and only that one; everything else goes on as before.
#include <gtest/gtest.h>

#include "support/bot.h"

namespace velmor {
namespace {

using testing::Bot;
using testing::TempFolder;

const std::string kRejoinderDictionary = TempFolder::Lines({
    "//Dodatkowo wyuczone",
    "&zwierzeta=lubie zwierzeta. masz jakies zwierzeta w domu?;",
    "&pogoda=pada i pada;",
    "&tak=no tak;",
    "&nie=no dobrze;",
    "//Po: masz jakie\x9c zwierz\xEAta",  // Polish letters fold as in keys
    "//-- tak albo nie",
    "&tak/mam + pies~/psa=pies! jak sie wabi?;",
    "&nie/nie mam=moze kiedys. ja mam kota Mruczka;",
    "//Po: jak sie nazywasz",
    "&nie powiem/a co cie to=rozumiem, nie musisz mowic;",
    "//Przeklenstwa",
    "//Pytania komputera",
    "//Na koniec og\xF3lne",
    "&psa=hau;",
});

TEST(Rejoinder, AnswersOnlyTheTurnRightAfterItsText) {
    Bot bot(kRejoinderDictionary);
    bot.controls.randomQuestions = false;
    bot.Say("lubisz zwierzeta?");
    bot.Say("tak, mam psa");

    EXPECT_EQ(bot.Said()[1], "Velmor: pies! jak sie wabi?");

    // Not two turns later, and not after another reply.
    bot.Say("zwierzeta");
    bot.Say("pogoda");
    bot.Say("nie mam");
    EXPECT_EQ(bot.Said()[1], "Velmor: no dobrze");
    bot.Say("psa");
    EXPECT_EQ(bot.Said()[1], "Velmor: hau");
}

TEST(Rejoinder, ALineItDoesNotMatchGoesOnAsBefore) {
    Bot bot(kRejoinderDictionary);
    bot.controls.randomQuestions = false;
    bot.Say("zwierzeta");
    bot.Say("psa");  // no "tak" or "mam": the rejoinder passes, the scan answers
    EXPECT_EQ(bot.Said()[1], "Velmor: hau");
    // Its entries are not the scan's.
    Bot other(kRejoinderDictionary);
    other.Say("tak mam psa");
    EXPECT_EQ(other.Said()[1], "Velmor: no tak");
}

TEST(Rejoinder, TheNameQuestionCanBeDeclined) {
    Bot bot(kRejoinderDictionary);
    bot.Say("qwerty asdf");
    bot.Say("hmm", {0});  // the name question, the first of its four
    ASSERT_TRUE(bot.session->state().AwaitingName) << bot.Said()[1];
    const Text name = bot.session->state().UserName;
    bot.Say("a co cie to");
    EXPECT_EQ(bot.Said()[1], "Velmor: rozumiem, nie musisz mowic");
    EXPECT_FALSE(bot.session->state().AwaitingName);
    EXPECT_EQ(bot.session->state().UserName, name);
}

}  // namespace
}  // namespace velmor

namespace velmor {
namespace {

// A rejoinder tied to words a help reply also holds waits for another turn:
// the line after help is care's, not small talk's.
TEST(Rejoinder, NoneAnswersTheLineAfterHelp) {
    const std::string dictionary = testing::TempFolder::Lines({
        "//Dodatkowo wyuczone",
        "&smutno=przykro mi, jestem tu;",
        "&chce umrzec={pomoc}przykro mi, jestem tu. zadzwon pod 116 123;",
        "&tak=no tak;",
        "//Po: przykro mi",
        "&dzieki/tak=prosze, to nic;",
        "//Przeklenstwa",
        "//Pytania komputera",
        "//Na koniec og\xF3lne",
    });
    testing::Bot bot(dictionary);
    bot.controls.randomQuestions = false;
    bot.Say("smutno mi");
    bot.Say("tak");
    EXPECT_EQ(bot.Said()[1], "Velmor: prosze, to nic");
    bot.Say("chce umrzec");
    bot.Say("tak");
    EXPECT_EQ(bot.Said()[1], "Velmor: no tak");
}

}  // namespace
}  // namespace velmor
