// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The word chain: every line teaches which word follows which (and the first
// two words of a line together form a start key); sentences are made by
// walking from key to key along recorded successors.
#include <string_view>

#include "knowledge/generator_table.h"
#include "knowledge/knowledge_journal.h"
#include "ports/random.h"
#include "text/text.h"

namespace velmor {

// A generated sentence stops once it holds this many keys, the opening
// included, because successor links can form cycles.
inline constexpr int kSentenceKeyLimit = 30;

struct ChainState {
    Text& EchoText;
    long long& ChainCursor;
};

// Learns input (the normalised line) and returns OpeningWords: the first two
// pieces joined by one space, empty when the input has one piece. Each key
// and link added is told to journal, when given.
Text LearnWordChain(std::string_view input, GeneratorTable& table, ChainState state, bool chainStepping, Random& random,
                    KnowledgeJournal* journal = nullptr);

// The same step for a line that must not be learned: no key or link is
// added, but the echo and the cursor move as they would.
Text FollowWordChain(std::string_view input, GeneratorTable& table, ChainState state, bool chainStepping,
                     Random& random);

// A random index of a key that begins with the first three characters of
// word; 0 when the word is shorter or no key has that prefix.
long long PickKeyByPrefix(std::string_view word, const GeneratorTable& table, Random& random);

// start 0: a random opening; otherwise the walk continues from key start.
Text GenerateSentence(long long start, const GeneratorTable& table, Random& random);

}  // namespace velmor
