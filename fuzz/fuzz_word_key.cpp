// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Word keys over any lexicon lines, key and input: no crash, and the
// promises the scan and the checker rely on: reading the key afresh agrees
// with the key read once, the first clause's match lies inside the input on
// word bounds, a clause of words that must be absent only ever takes matches
// away, and a key of plain words matches exactly where they stand in a row.
#include "fuzz/fuzz_support.h"
#include "knowledge/word_key.h"
#include "text/case_fold.h"
#include "text/text.h"

namespace {

using namespace velmor;

bool PlainWords(std::string_view body) {
    for (const char ch : body) {
        if (ch != ' ' && !IsLetterOrDigit(static_cast<unsigned char>(ch))) return false;
    }
    return body.find("  ") == std::string_view::npos && !body.empty() && body.front() != ' ' && body.back() != ' ';
}

// Whether the folded words of phrase stand one after another in input.
bool InARow(std::string_view input, std::string_view phrase) {
    const InputWords words(input);
    const InputWords wanted(phrase);
    if (wanted.size() == 0) return false;
    for (std::size_t i = 0; i + wanted.size() <= words.size(); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < wanted.size() && all; ++k) all = words.Folded(i + k) == wanted.Folded(k);
        if (all) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Parts(data, size, '\n', 4);
    const std::string& lexiconLine = parts[0];  // one "&{name}=..." or "&~word=..." line
    const std::string key = "&" + parts[1];
    const std::string& input = parts[2];
    const std::string& absent = parts[3];
    Lexicon lexicon;
    AddToLexicon(lexicon, KeyOf(lexiconLine), ReplyListOf(lexiconLine));

    const WordKey parsed = ParseWordKey(key);
    const InputWords words(input);
    const std::optional<WordMatch> match = MatchWordKey(parsed, words, lexicon);
    fuzz::Require(match.has_value() == MatchWordKeyText(input, key, lexicon));
    if (match) {
        fuzz::Require(match->begin <= match->end && match->end <= input.size());
        if (match->begin > 0) fuzz::Require(!IsLetterOrDigit(static_cast<unsigned char>(input[match->begin - 1])));
        if (match->end < input.size()) fuzz::Require(!IsLetterOrDigit(static_cast<unsigned char>(input[match->end])));
    }
    // Joined with " - " the key keeps its own clauses only when neither side
    // holds a sign that could cut clauses differently.
    const bool plainJoin = key.find_first_of("+-") == std::string::npos &&
                           absent.find_first_of("+-") == std::string::npos;
    if (!absent.empty() && plainJoin && !IsLexiconKey(key)) {
        const bool narrowed = MatchWordKeyText(input, key + " - " + absent, lexicon);
        if (narrowed) fuzz::Require(match.has_value());
    }
    const std::string_view body = std::string_view(key).substr(1);
    if (PlainWords(body) && body.find(" + ") == std::string_view::npos) {
        fuzz::Require(match.has_value() == InARow(input, body));
    }
    return 0;
}
