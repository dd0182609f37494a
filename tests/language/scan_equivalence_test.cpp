// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The dictionary scan, which walks only the lines that can match or draw,
// against the walk over every line written out plainly: the same reply, the
// same state after it, and the same draws in the same order.
#include <gtest/gtest.h>

#include <random>

#include "conversation/dictionary_scan.h"
#include "support/bot.h"
#include "support/reference/dictionary_scan.h"

namespace velmor {
namespace {

Text ReferenceScan(Session& session, std::string_view input) {
    const TurnParts parts = session.Parts();
    const Knowledge& knowledge = parts.knowledge;
    const reference::ScanKnowledge scanned{knowledge.QuestionKeys, knowledge.sections,
                                           parts.controls.RandomQuestionsChecked(), parts.controls.NoSwearingChosen()};
    return reference::DictionaryScan(knowledge.dictionary.Lines(), scanned, parts.state, parts.random, input);
}

std::string RandomDictionaryText(std::mt19937_64& rng) {
    static const char* const kWords[] = {"kot",  "ala", "ma",   "jak", "sie", "masz",  "co",  "to",    "jest",
                                         "smok", "nie", "wiem", "a",   "ty",  "lubie", "psy", "czesc", "tak"};
    static const char* const kSigns[] = {"", "", "", "$", "X", "^"};
    auto word = [&] { return std::string(kWords[rng() % 18]); };
    std::string text = "//Dodatkowo wyuczone\r\n";
    const std::size_t lines = 20 + rng() % 200;
    for (std::size_t i = 0; i < lines; ++i) {
        if (i == lines / 3) text += "//Przeklenstwa\r\n";
        if (i == lines / 2) text += "//Pytania komputera\r\n";
        if (i == 2 * lines / 3) text += "//Na koniec og\xF3lne\r\n";
        std::string key = kSigns[rng() % 6] + word();
        for (std::size_t w = rng() % 3; w > 0; --w) key += " " + word();
        if (rng() % 5 == 0) key += "?";
        std::string replies;
        for (std::size_t r = 1 + rng() % 3; r > 0; --r) replies += word() + (rng() % 4 ? " :)" : " Ty?") + ";";
        text += key + "=" + replies + "\r\n";
    }
    return text;
}

TEST(ScanEquivalence, SameRepliesStatesAndDrawsAsAWalkOverEveryLine) {
    std::mt19937_64 rng(5);
    for (int round = 0; round < 12; ++round) {
        const std::string dictionary = RandomDictionaryText(rng);
        testing::Bot ours(dictionary);
        testing::Bot reference(dictionary);
        for (int turn = 0; turn < 60; ++turn) {
            std::string input;
            static const char* const kInput[] = {"kot",  "ala ma kota", "jak sie masz", "co to jest smok", "nie wiem",
                                                 "a ty", "lubie psy",   "czesc",        "tak tak",         "smok?",
                                                 "",     " ma "};
            input = kInput[rng() % 12];
            if (rng() % 2) input += std::string(" ") + kInput[rng() % 12];
            const std::int32_t mood = static_cast<std::int32_t>(rng() % 3) * 25 - 20;
            const bool inPlay = rng() % 4 == 0;
            std::vector<std::uint64_t> draws(400);
            for (std::uint64_t& d : draws) d = rng();
            for (testing::Bot* bot : {&ours, &reference}) {
                bot->session->Parts().state.Mood = mood;
                bot->session->Parts().state.QuestionInPlay = inPlay;
                bot->session->Parts().state.PendingKey.clear();
                bot->random.values.assign(draws.begin(), draws.end());
                bot->Ranges();
            }
            const Text a = ours.Scan(input);
            const Text b = ReferenceScan(*reference.session, input);
            ASSERT_EQ(a, b) << "input \"" << input << "\"";
            ASSERT_EQ(ours.Ranges(), reference.Ranges()) << "input \"" << input << "\"";
            const ConversationState& x = ours.session->state();
            const ConversationState& y = reference.session->state();
            ASSERT_EQ(x.Mood, y.Mood);
            ASSERT_EQ(x.PendingKey, y.PendingKey);
            ASSERT_EQ(x.QuestionInPlay, y.QuestionInPlay);
            ASSERT_EQ(x.DeferredReplies, y.DeferredReplies);
            // Learning between scans, as turns do, keeps both in step.
            if (rng() % 3 == 0) {
                const long long at = static_cast<long long>(rng() % (ours.session->knowledge().dictionary.size() + 1));
                for (testing::Bot* bot : {&ours, &reference})
                    bot->session->Parts().knowledge.dictionary.Insert(at, input + "=hm?;");
            }
        }
    }
}

// The shipped dictionary, word keys, sets, forms and tied sections and all:
// lines made of its own words, scanned by both, and the look-ups without
// draws of the help turn and the rejoinders against the plain ones.
TEST(ScanEquivalence, TheShippedDictionaryScansAsAPlainWalk) {
    const std::string dictionary = testing::TempFolder::Read(std::string(VELMOR_DATA) + "/dict.ai");
    testing::Bot ours(dictionary);
    testing::Bot reference(dictionary);
    const std::vector<Text> lines = ours.session->knowledge().dictionary.Lines();
    // Words of its keys and replies, folded as the turn folds a line.
    std::vector<std::string> words;
    for (const Text& line : lines) {
        const InputWords cut(FoldWord(line));
        for (std::size_t i = 0; i < cut.size(); ++i) words.emplace_back(cut.Folded(i));
    }
    ASSERT_GT(words.size(), 1000u);
    auto at = [&](std::size_t n) { return reference::ScanLineOf(lines[n]); };
    std::mt19937_64 rng(11);
    // The plain walk reads every line afresh each time: a few hundred lines,
    // fewer under the sanitizers, which make it many times slower.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kTurns = 40;
#else
    constexpr int kTurns = 300;
#endif
    for (int turn = 0; turn < kTurns; ++turn) {
        std::string input;
        const std::size_t count = 1 + rng() % 8;
        for (std::size_t w = 0; w < count; ++w) input += (w ? " " : "") + words[rng() % words.size()];
        const Text lastSaid = FoldWord(ReplyListOf(lines[rng() % lines.size()]));
        for (const LinesPart part : {LinesPart::Ordinary, LinesPart::FollowUp, LinesPart::Rejoinders}) {
            ASSERT_EQ(FirstMatchingLine(ours.session->knowledge(), input, part, lastSaid),
                      reference::FirstMatchingLine(lines.size(), at, input, static_cast<int>(part), lastSaid))
                << "input \"" << input << "\"";
        }
        std::vector<std::uint64_t> draws(64);
        for (std::uint64_t& d : draws) d = rng();
        for (testing::Bot* bot : {&ours, &reference}) {
            bot->session->Parts().state.QuestionInPlay = false;
            bot->random.values.assign(draws.begin(), draws.end());
            bot->Ranges();
        }
        ASSERT_EQ(ours.Scan(input), ReferenceScan(*reference.session, input)) << "input \"" << input << "\"";
        ASSERT_EQ(ours.Ranges(), reference.Ranges()) << "input \"" << input << "\"";
        ASSERT_EQ(ours.session->state().Mood, reference.session->state().Mood);
    }
}

}  // namespace
}  // namespace velmor
