// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Builds a word-chain file from a corpus of chat lines (UTF-8, one per line),
// learning each line exactly as a conversation turn would.
#include <cstdio>
#include <string>

#include "conversation/normalise.h"
#include "knowledge/generator_table.h"
#include "knowledge/line_file.h"
#include "language/random.h"
#include "language/word_chain.h"
#include "text/failure.h"
#include "text/utf8.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmor-seed-chain CORPUS.txt OUT/generate.ai\n");
        return 2;
    }
    std::string corpus;
    try {
        corpus = velmor::ReadWholeFile(argv[1]);
    } catch (const velmor::Failure& e) {
        std::fprintf(stderr, "velmor-seed-chain: %s\n", e.what());
        return 2;
    }
    velmor::GeneratorTable table;
    velmor::Text echo;
    long long cursor = 0;
    // The draws only move the chain cursor, which is not saved: any seed
    // gives the same file.
    velmor::SeededRandom random(1);
    std::size_t learned = 0;
    for (const velmor::Text& line : velmor::SplitLines(corpus)) {
        const velmor::Text text = velmor::FromUtf8(line);
        if (text.empty() || text.rfind("#", 0) == 0) continue;
        velmor::LearnWordChain(velmor::NormaliseLine(text), table, {echo, cursor}, true, random);
        ++learned;
    }
    try {
        velmor::SaveGeneratorTable(argv[2], table);
    } catch (const velmor::Failure& e) {
        std::fprintf(stderr, "velmor-seed-chain: %s\n", e.what());
        return 1;
    }
    std::printf("%zu lines learned, %zu keys\n", learned, table.size());
    return 0;
}
