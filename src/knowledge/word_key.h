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
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmor {

// One word of a key phrase.
inline constexpr std::uint32_t kNoLemma = 0xFFFFFFFFu;

struct KeyWord {
    enum class Kind : unsigned char { Exact, Prefix, Forms, Set };
    Kind kind = Kind::Exact;
    std::string text;  // folded; for Set the set's name
    // Once read against a lexicon: for Forms its word's number there, for Set the set's.
    std::uint32_t number = kNoLemma;
};

using KeyPhrase = std::vector<KeyWord>;

// One bit for each first two letters a word may begin with.
using WordBits = std::array<std::uint64_t, 4>;
inline constexpr WordBits kAllWordBits = {~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}};

struct KeyClause {
    bool absent = false;  // after " - "
    std::vector<KeyPhrase> alternatives;
    // Once read against a lexicon, beside the alternatives: the bits of the
    // words each can begin with, and of them all.
    std::vector<WordBits> firstBits;
    WordBits bits = kAllWordBits;
};

struct WordKey {
    enum class Role : unsigned char { Entry, SetLine, FormsLine };
    Role role = Role::Entry;
    std::vector<KeyClause> clauses;
    std::string name;  // the set's name or the word whose forms a line lists
};

// Reads a key that begins with "&" (the "&" included).
WordKey ParseWordKey(std::string_view key);

// The sets and forms a dictionary defines.
struct Lexicon {
    // The sets by number, and their numbers by name.
    std::vector<std::vector<KeyPhrase>> sets;
    std::unordered_map<std::string, std::uint32_t> setNumbers;
    const std::vector<KeyPhrase>* SetNamed(std::string_view name) const;
    std::unordered_map<std::string, std::unordered_set<std::string>> forms;
    // Each word with a forms line has a number; every form (the word itself
    // too) lists the numbers of the words it is a form of, rising.
    std::unordered_map<std::string, std::uint32_t> lemmas;
    std::unordered_map<std::string, std::vector<std::uint32_t>> formOf;
    bool Holds(const KeyWord& word) const;  // a set or forms line defines it
    // Once indexed (IndexSets): the one-word phrases of the sets by the word
    // (for a word with forms, by its number), each as its set and place in
    // it, and the set's other phrases by place; an input finds its sets' words
    // with one look-up per word.
    bool setsIndexed = false;
    std::unordered_map<std::string, std::vector<std::pair<std::uint32_t, std::uint32_t>>> setWords;
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> setLemmas;
    std::vector<std::vector<std::uint32_t>> setOthers;
};
// Builds the index of the sets' words; to be run again after any change.
void IndexSets(Lexicon& lexicon);
// The words a phrase can begin with under lexicon: whole words (forms and
// sets opened), word starts, and whether a start too short to narrow lets
// any word begin it.
struct FirstWords {
    std::vector<std::string> words;
    std::vector<std::string> starts;
    bool anyWord = false;
};
FirstWords FirstWordsOf(const KeyPhrase& phrase, const Lexicon& lexicon);
// The same for any one word of a phrase: every input the phrase stands in
// holds one of them.
FirstWords WordsFor(const KeyWord& word, const Lexicon& lexicon);

// Reads key against lexicon: its "~" words' and sets' numbers there, and the
// bits of the words each clause can begin with, so that an input that holds
// none of a clause's is passed at a glance.
void ReadAgainst(WordKey& key, const Lexicon& lexicon);

// Adds what the line with this key and reply list defines (nothing for an entry).
void AddToLexicon(Lexicon& lexicon, std::string_view key, std::string_view replyList);
bool IsLexiconKey(std::string_view key);

// The input cut into words: runs of letters and digits of Windows-1250.
class InputWords {
public:
    // With a lexicon, each word also knows what it is a form of.
    explicit InputWords(std::string_view input, const Lexicon* lexicon = nullptr);
    std::size_t size() const { return spans_.size(); }
    std::string_view Folded(std::size_t i) const { return folded_[i]; }
    std::size_t Begin(std::size_t i) const { return spans_[i].first; }
    std::size_t End(std::size_t i) const { return spans_[i].first + spans_[i].second; }
    // The first-two-letters bits of all its words (see KeyClause::bits), and
    // the bit of word i.
    const WordBits& Bits() const { return bits_; }
    unsigned BitOf(std::size_t i) const { return bitOf_[i]; }
    // The numbers of the words (of the lexicon it was cut with) that word i
    // is a form of; null when cut without one.
    const std::vector<std::uint32_t>* FormOf(std::size_t i) const { return resolved_ ? &formOf_[i] : nullptr; }
    bool CutWithLexicon() const { return resolved_; }
    // Where the phrases of set number (of that lexicon) that start at word i
    // end, in the set's order: worked out once for the input, since many
    // keys share a set.
    const std::vector<std::uint32_t>& SetEnds(std::uint32_t set, std::size_t i, const Lexicon& lexicon) const;
    // Calls visit(i) for each word i where a key word may stand (for a set:
    // where one of its phrases begins), rising, until visit returns false:
    // a clause tries its phrases there only.
    template <class Visit>
    void VisitStarts(const KeyWord& word, const Lexicon& lexicon, Visit visit) const;

private:
    // The words' positions in the order of their folded text.
    std::vector<std::uint32_t> sorted_;
    // Each number of a word with forms that some word of the input is a form
    // of, with that word's position, in that order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> lemmaAt_;
    mutable std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> setStarts_;  // by set
    // With an indexed lexicon: where a one-word phrase of a set stands, by
    // set << 32 | word, as the first such phrase's place in the set; and the
    // words of each set so met, rising.
    std::unordered_map<std::uint64_t, std::uint32_t> setWordAt_;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> setWordStarts_;

    std::vector<std::pair<std::size_t, std::size_t>> spans_;  // start, length
    std::vector<std::string> folded_;
    WordBits bits_{};
    std::vector<std::uint16_t> bitOf_;
    bool resolved_ = false;
    std::vector<std::vector<std::uint32_t>> formOf_;
    mutable std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> setEnds_;  // by set << 32 | word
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
