// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Prints sentences of a word-chain file as the bot makes them from a random
// opening, one per line, each drawn with its own seed, so that a reader can
// judge what the shipped chain says and repeat any one of them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "knowledge/generator_table.h"
#include "language/random.h"
#include "language/word_chain.h"
#include "text/failure.h"
#include "text/utf8.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr,
                     "usage: velmor-sample-chain generate.ai [COUNT [FIRST-SEED]]\n"
                     "Prints COUNT (default 10) sentences from random openings, seeds FIRST-SEED (default 1) on.\n");
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    char* end = nullptr;
    const long count = argc > 2 ? std::strtol(argv[2], &end, 10) : 10;
    if (argc > 2 && (*end != '\0' || count < 0)) {
        std::fprintf(stderr, "velmor-sample-chain: COUNT must be a whole number\n");
        return 2;
    }
    const unsigned long long first = argc > 3 ? std::strtoull(argv[3], &end, 10) : 1;
    if (argc > 3 && *end != '\0') {
        std::fprintf(stderr, "velmor-sample-chain: FIRST-SEED must be a whole number\n");
        return 2;
    }
    velmor::GeneratorTable table;
    try {
        table = velmor::LoadGeneratorTable(argv[1]);
    } catch (const velmor::Failure& e) {
        std::fprintf(stderr, "velmor-sample-chain: %s\n", e.what());
        return 2;
    }
    for (long i = 0; i < count; ++i) {
        const unsigned long long seed = first + static_cast<unsigned long long>(i);
        velmor::SeededRandom random(seed);
        const velmor::Text sentence = velmor::GenerateSentence(0, table, random);
        std::printf("%llu\t%s\n", seed, velmor::ToUtf8(sentence).c_str());
    }
    return 0;
}
