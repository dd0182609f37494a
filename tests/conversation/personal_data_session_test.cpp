// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "support/bot.h"

namespace velmor {
namespace {

using testing::Bot;
using testing::TempFolder;

// A session that types a phone number, an e-mail address, a PESEL, a card
// number and a password among ordinary lines: every line is answered and
// logged, the ordinary ones are learned, and none of the secrets reaches a
// file the next user's bot reads.
TEST(PersonalDataSession, SecretsAreAnsweredButNeverLearned) {
    Bot bot;
    const std::vector<Text> secrets = {"601 234 567", "ala.nowak@example.com", "85010112345", "4111 1111 1111 1111",
                                       "smoczek77"};
    const std::vector<Text> lines = {
        "czesc",  // the bot says "hej" and learns the next line as its reply
        "czesc, moj numer to 601 234 567",
        "czesc, pisz na ala.nowak@example.com",
        "czesc, moj pesel 85010112345",
        "czesc, karta 4111 1111 1111 1111",
        "czesc, moje haslo to smoczek77",
        "czy zapiszesz ala.nowak@example.com?",  // unanswered: would be a new key
        "czesc, lubie zielona herbate",
        "czesc stary przyjacielu",
    };
    for (const Text& line : lines) bot.Say(line);
    bot.session->FormCloseQuery();

    const std::string dictionary = TempFolder::Read(bot.folder.File("dict.ai"));
    const std::string chain = TempFolder::Read(bot.folder.File("generate.ai"));
    const std::string log = TempFolder::Read(bot.folder.File("rozmowa.log"));
    for (const Text& secret : secrets) {
        EXPECT_EQ(dictionary.find(secret), std::string::npos) << secret;
        EXPECT_EQ(chain.find(secret), std::string::npos) << secret;
        EXPECT_NE(log.find(secret), std::string::npos) << secret;
    }
    // Not the rest of those lines either.
    EXPECT_EQ(dictionary.find("numer"), std::string::npos);
    EXPECT_EQ(chain.find("numer"), std::string::npos);
    EXPECT_EQ(chain.find("haslo"), std::string::npos);

    EXPECT_NE(dictionary.find("\r\nhej=czesc stary przyjacielu;\r\n"), std::string::npos) << dictionary;
    EXPECT_NE(chain.find("\r\nzielona="), std::string::npos) << chain;
    EXPECT_NE(chain.find("czesc stary="), std::string::npos) << chain;
    // Every line was answered.
    std::size_t answers = 0;
    for (std::size_t at = log.find("\r\nVelmor: "); at != std::string::npos; at = log.find("\r\nVelmor: ", at + 1)) {
        ++answers;
    }
    EXPECT_GE(answers, lines.size());
}

}  // namespace
}  // namespace velmor
