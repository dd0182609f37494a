// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The word-chain loader over any bytes: after one load, saving and loading
// again changes nothing, and generated sentences stay bounded.
#include "fuzz/fuzz_support.h"
#include "knowledge/generator_table.h"
#include "knowledge/line_file.h"
#include "language/random.h"
#include "language/word_chain.h"

// Loads a word chain from the input, saves and reloads it, then generates from its first entries,
// at most 50 of them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    const GeneratorTable table =
        SplitGeneratorLines(SplitLines(std::string_view(reinterpret_cast<const char*>(data), size)));
    const std::vector<Text> saved = BuildGeneratorLines(table);
    const GeneratorTable reloaded = SplitGeneratorLines(saved);
    fuzz::Require(reloaded.size() == table.size());
    // Compared with the first save, not with the input, since the first load may tidy arbitrary
    // bytes.
    fuzz::Require(BuildGeneratorLines(reloaded) == saved);
    for (std::uint32_t start : table.GeneratorStarts()) fuzz::Require(start < table.size());
    // Seeded from the input's size, so a failing input fails again with the same draws.
    SeededRandom random(size);
    const std::size_t tries = table.size() < 50 ? table.size() : 50;
    for (std::size_t start = 0; start < tries; ++start) {
        const Text sentence = GenerateSentence(static_cast<long long>(start), table, random);
        std::size_t longest = 3;
        for (const Text& key : table.GeneratorKeys()) longest = key.size() > longest ? key.size() : longest;
        // Each key may add its own length and one byte more: with a longest key of 9, that is 10
        // bytes times kSentenceKeyLimit.
        fuzz::Require(sentence.size() <= static_cast<std::size_t>(kSentenceKeyLimit) * (longest + 1));
    }
    return 0;
}
