// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The shipped dictionary against ordinary chat lines it was not written for:
// most of them must get a reply from the dictionary, not a fallback.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "conversation/normalise.h"
#include "knowledge/line_file.h"
#include "support/bot.h"
#include "text/utf8.h"

namespace velmor {
namespace {

TEST(ShippedDictionary, AnswersMostOrdinaryLines) {
    std::ifstream in(std::string(VELMOR_FIXTURES) + "/eval/lines.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<Text> lines = SplitLines(text.str());
    ASSERT_EQ(lines.size(), 100u);

    testing::Bot bot(testing::TempFolder::Read(std::string(VELMOR_DATA) + "/dict.ai"), "");
    bot.controls.randomQuestions = false;
    std::size_t answered = 0;
    std::string unanswered;
    for (const Text& line : lines) {
        // Every draw gives 0: no line is passed over, the first alternative is taken.
        const Text reply = bot.Scan(NormaliseLine(FromUtf8(line)));
        if (!reply.empty()) ++answered;
        else unanswered += line + "\n";
    }
    EXPECT_GE(answered, 70u) << "unanswered:\n" << unanswered;
    std::cout << answered << " of 100 lines answered from the dictionary\n" << unanswered;
}

}  // namespace
}  // namespace velmor
