// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Word keys: the key form that compares whole words of the input, with
// every inflection of a word, sets of words, and words that must be absent.
//
//   &phrase/phrase + phrase - phrase/phrase
//
// The text after "&" is cut into clauses at " + " and " - ". The first
// clause and every one after " + " must be present, every one after " - "
// absent, in any order. A clause's alternatives are cut at "/"; each is a
// phrase, words that stand in the input one after another. A key word is
// compared folded (A-Z and Polish letters to plain small letters); "word*"
// is any word beginning with word, "word~" any form its forms line lists
// (and the word itself), "{name}" any phrase of the set line "&{name}=...".
//
// Two kinds of line hold no entry but feed every word key of the file:
//   &{name}=phrase;phrase;      a set of phrases
//   &~word=form;form;           the inflected forms of word
// Neither ever matches an input. What the lines define is the Lexicon.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmor {

// One word of a key phrase.
struct KeyWord {
    enum class Kind : unsigned char { Exact, Prefix, Forms, Set };
    Kind kind = Kind::Exact;
    std::string text;  // folded; for Set the set's name
};
using KeyPhrase = std::vector<KeyWord>;

struct KeyClause {
    bool absent = false;  // after " - "
    std::vector<KeyPhrase> alternatives;
};

struct WordKey {
    enum class Role : unsigned char { Entry, SetLine, FormsLine };
    Role role = Role::Entry;
    std::vector<KeyClause> clauses;
    std::string name;  // the set's name or the word whose forms a line lists
    // One bit for the first two letters of every word the first clause can
    // begin with (all bits: not worked out): an input with none of them is
    // passed at a glance.
    std::uint64_t firstWords = ~std::uint64_t{0};
};

// Reads a key that begins with "&" (the "&" included).
WordKey ParseWordKey(std::string_view key);

// The sets and forms a dictionary defines.
struct Lexicon {
    std::unordered_map<std::string, std::vector<KeyPhrase>> sets;
    std::unordered_map<std::string, std::unordered_set<std::string>> forms;
    bool Holds(const KeyWord& word) const;  // a set or forms line defines it
};
// The bits of firstWords for key under lexicon (0 when it can match nothing).
std::uint64_t FirstWordsOf(const WordKey& key, const Lexicon& lexicon);

// Adds what the line with this key and reply list defines (nothing for an entry).
void AddToLexicon(Lexicon& lexicon, std::string_view key, std::string_view replyList);
bool IsLexiconKey(std::string_view key);

// The input cut into words: runs of letters and digits of Windows-1250.
class InputWords {
public:
    explicit InputWords(std::string_view input);
    std::size_t size() const { return spans_.size(); }
    std::string_view Folded(std::size_t i) const { return folded_[i]; }
    std::size_t Begin(std::size_t i) const { return spans_[i].first; }
    std::size_t End(std::size_t i) const { return spans_[i].first + spans_[i].second; }
    // The first-two-letters bits of all its words (see WordKey::firstWords).
    std::uint64_t Mask() const { return mask_; }

private:
    std::vector<std::pair<std::size_t, std::size_t>> spans_;  // start, length
    std::vector<std::string> folded_;
    std::uint64_t mask_ = 0;
};

// Where the first clause matched: bytes [begin, end) of the input.
struct WordMatch {
    std::size_t begin = 0;
    std::size_t end = 0;
};
// Whether the key matches; a set or forms line never does.
std::optional<WordMatch> MatchWordKey(const WordKey& key, const InputWords& words, const Lexicon& lexicon);
// The same from the key's text, read afresh.
bool MatchWordKeyText(std::string_view input, std::string_view key, const Lexicon& lexicon);

// Folds one byte as key words and input are compared.
unsigned char FoldWordByte(unsigned char byte);
std::string FoldWord(std::string_view word);

}  // namespace velmor
