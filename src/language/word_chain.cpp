// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/word_chain.h"

#include <string>
#include <vector>

#include "language/alternatives.h"

namespace velmor {
namespace {

// Cuts a line at its spaces, records which key follows which in the GeneratorTable, and makes
// sentences by walking those links. LearnWordChain and FollowWordChain both go through WalkLine,
// which writes the caller's echo and cursor through ChainState; only learning changes the table.
// Links are stored as key index plus one: WalkLine adds the one and SuccessorIndex takes it off
// again. Index 0 doubles as "no key" for the cursor and for the start given to GenerateSentence.
std::vector<std::string_view> Pieces(std::string_view input) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = input.find(' ', start);
        if (space == std::string_view::npos) {
            pieces.push_back(input.substr(start));
            return pieces;
        }
        pieces.push_back(input.substr(start, space - start));
        start = space + 1;
    }
}

// The key a successor number names, 0 when it names none: a piece that is
// not a decimal number (number 0), or lies outside 1 ... the number of keys,
// ends a walk as the number 1 does.
std::size_t SuccessorIndex(std::uint64_t number, std::size_t keyCount) {
    if (number < 1 || number > keyCount) return 0;
    return static_cast<std::size_t>(number - 1);
}

}  // namespace

// Even a single candidate costs a draw, while a short word or an unmatched prefix costs none; a
// scripted run depends on that count.
long long PickKeyByPrefix(std::string_view word, const GeneratorTable& table, Random& random) {
    if (word.size() < 3) return 0;
    const auto candidates = table.WithPrefix(word.substr(0, 3));
    if (candidates.empty()) return 0;
    return candidates[static_cast<std::size_t>(random.Draw(static_cast<int>(candidates.size())))];
}

namespace {

// The chain's step for one line: learns its keys and links when learn is
// true; either way sets the echo and moves the cursor.
Text WalkLine(std::string_view input, GeneratorTable& table, ChainState state, bool chainStepping, Random& random,
              KnowledgeJournal* journal, bool learn) {
    const std::vector<std::string_view> pieces = Pieces(input);
    std::vector<Text> sentenceKeys;
    // "ja lubie kawe" gives the keys "ja lubie" and "kawe". Two spaces in a row leave an empty
    // piece, which from the third piece on becomes the key "...".
    if (pieces.size() >= 2) {
        sentenceKeys.reserve(pieces.size() - 1);
        sentenceKeys.push_back(Text(pieces[0]) + " " + Text(pieces[1]));
        for (std::size_t i = 2; i < pieces.size(); ++i) {
            sentenceKeys.push_back(pieces[i].empty() ? Text("...") : Text(pieces[i]));
        }
    }
    std::vector<long long> indexes;
    indexes.reserve(sentenceKeys.size());
    for (const Text& key : sentenceKeys) {
        long long at = table.Find(key);
        if (at < 0 && !learn) continue;
        if (at < 0) {
            // The new key's index is the size before Append, so it has to be read first.
            at = static_cast<long long>(table.size());
            table.Append(key, {});
            if (journal != nullptr) journal->ChainKeyAdded(key);
        }
        indexes.push_back(at);
    }

    // Pieces returns at least one piece even for an empty line, so back() is valid.
    const std::string_view last = pieces.back();
    state.EchoText = Text(last);
    if (state.EchoText.find('?') != Text::npos) state.EchoText.pop_back();

    long long prev = state.ChainCursor;
    if (table.Find(last) < 0) {
        state.ChainCursor = 0;
        // The last piece is no key, so the cursor is dropped and the search below resumes just
        // after it: from 8 when it stood at 7, from 0 when it was unset.
        if (prev != 0) prev += 1;
    } else {
        const long long j = PickKeyByPrefix(last, table, random);
        // A pick of 0 means no key was found, as for a last word under three characters, and
        // leaves the cursor where it was.
        if (j != 0) state.ChainCursor = j;
        prev = state.ChainCursor;
    }
    if (chainStepping && state.ChainCursor == 0) {
        const long long start = table.FirstSpacedFrom(prev);
        state.ChainCursor = start < 0 ? 0 : start;
    }

    for (std::size_t i = 0; learn && i + 1 < indexes.size(); ++i) {
        const auto a = static_cast<std::size_t>(indexes[i]);
        // Neighbouring keys at indexes 4 and 9 give key 4 the successor number 10.
        const auto b = static_cast<std::uint64_t>(indexes[i + 1] + 1);
        // A link already held is not added again, so hearing a pair often does not raise its odds
        // in a walk.
        if (!table.HoldsSuccessor(a, b)) {
            table.AddSuccessor(a, b);
            if (journal != nullptr) journal->ChainLinkAdded(a, b);
        }
    }
    return sentenceKeys.empty() ? Text() : sentenceKeys.front();
}

}  // namespace

Text LearnWordChain(std::string_view input, GeneratorTable& table, ChainState state, bool chainStepping, Random& random,
                    KnowledgeJournal* journal) {
    return WalkLine(input, table, state, chainStepping, random, journal, true);
}

Text FollowWordChain(std::string_view input, GeneratorTable& table, ChainState state, bool chainStepping,
                     Random& random) {
    // With learn false nothing is appended or linked, and the journal is touched only on those
    // paths, so null is enough.
    return WalkLine(input, table, state, chainStepping, random, nullptr, false);
}

Text GenerateSentence(long long start, const GeneratorTable& table, Random& random) {
    std::size_t current;
    if (start == 0) {
        const auto& starts = table.GeneratorStarts();
        if (starts.empty()) return "...";
        current = starts[static_cast<std::size_t>(random.Draw(static_cast<int>(starts.size())))];
    } else {
        current = static_cast<std::size_t>(start);
        // A negative start becomes a huge index in the cast and is caught here too.
        if (current >= table.size()) return "...";
        // A start key with no successors cannot be walked from, so the answer is the bare key,
        // without the trailing space a walk leaves, or "...".
        if (table.ValueEmpty(current)) return random.OneIn(4) ? Text("...") : Text(table.Key(current));
    }
    Text out(table.Key(current));
    out += ' ';
    int keys = 1;
    // The opening counts as one key although it holds two words.
    while (keys < kSentenceKeyLimit) {
        if (table.ValueEmpty(current)) break;
        // RandomAlternativeIndex and ExtractAlternative, answered by the table.
        const int pick = random.Draw(table.SuccessorSeparators(current) + 1) + 1;
        const std::size_t next = SuccessorIndex(table.SuccessorNumber(current, pick), table.size());
        // An end mark or an unusable number stops the walk before anything is added; what was
        // gathered so far is returned.
        if (next == 0) break;
        current = next;
        out += table.Key(current);
        out += ' ';
        ++keys;
        if (table.ValueEmpty(current)) break;
    }
    return out;
}

}  // namespace velmor
