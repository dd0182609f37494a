// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include <set>

#include "conversation/normalise.h"
#include "knowledge/generator_table.h"
#include "knowledge/line_file.h"
#include "knowledge/reply_list.h"
#include "language/random.h"
#include "language/word_chain.h"
#include "text/utf8.h"

namespace velmor {
namespace {

// The shipped chain is built so that its walks read as the corpus does: a
// word inside a sentence has one word after it, so a walk from an opening
// can only be one of the corpus's own sentences (the walk chooses which).
TEST(ShippedChain, EveryWordInsideASentenceHasOneSuccessor) {
    const GeneratorTable table = LoadGeneratorTable(std::string(VELMOR_DATA) + "/generate.ai");
    ASSERT_GT(table.size(), 400u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (Contains(table.Key(i), " ")) continue;
        EXPECT_LE(CountSeparators(table.Value(i), ';'), 1) << table.Key(i) << "=" << table.Value(i);
    }
}

TEST(ShippedChain, RandomSentencesAreTheCorpusSentences) {
    const GeneratorTable table = LoadGeneratorTable(std::string(VELMOR_DATA) + "/generate.ai");
    std::set<Text> corpus;
    for (const Text& line : SplitLines(ReadWholeFile(std::string(VELMOR_DATA) + "/src/corpus.txt"))) {
        if (!line.empty()) corpus.insert(NormaliseLine(FromUtf8(line)) + " ");
    }
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        SeededRandom random(seed);
        const Text sentence = GenerateSentence(0, table, random);
        EXPECT_EQ(corpus.count(sentence), 1u) << seed << ": " << sentence;
    }
}

}  // namespace
}  // namespace velmor
