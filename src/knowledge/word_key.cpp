// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/word_key.h"

#include "text/case_fold.h"
#include "text/polish_letters.h"

namespace velmor {

unsigned char FoldWordByte(unsigned char byte) { return FoldPolishLetter(FoldCase(byte)); }

std::string FoldWord(std::string_view word) {
    std::string folded(word);
    for (char& c : folded) c = static_cast<char>(FoldWordByte(static_cast<unsigned char>(c)));
    return folded;
}

namespace {

bool IsWordByte(char c) { return IsLetterOrDigit(static_cast<unsigned char>(c)); }

// The bit of a word's first two bytes.
std::uint64_t BitOf(std::string_view word) {
    const unsigned a = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
    const unsigned b = word.size() < 2 ? 0 : static_cast<unsigned char>(word[1]);
    return std::uint64_t{1} << ((a * 31 + b) % 64);
}

constexpr std::uint64_t kAllBits = ~std::uint64_t{0};

// The bits of every word a phrase can begin with.
std::uint64_t PhraseBits(const KeyPhrase& phrase, const Lexicon& lexicon, bool insideSet) {
    if (phrase.empty()) return 0;
    const KeyWord& first = phrase.front();
    switch (first.kind) {
        case KeyWord::Kind::Exact: return BitOf(first.text);
        // A word start of one letter leaves the second letter open.
        case KeyWord::Kind::Prefix: return first.text.size() < 2 ? kAllBits : BitOf(first.text);
        case KeyWord::Kind::Forms: {
            std::uint64_t bits = BitOf(first.text);
            const auto forms = lexicon.forms.find(first.text);
            if (forms != lexicon.forms.end()) {
                for (const std::string& form : forms->second) bits |= BitOf(form);
            }
            return bits;
        }
        case KeyWord::Kind::Set: {
            if (insideSet) return 0;
            const auto set = lexicon.sets.find(first.text);
            if (set == lexicon.sets.end()) return 0;
            std::uint64_t bits = 0;
            for (const KeyPhrase& member : set->second) bits |= PhraseBits(member, lexicon, true);
            return bits;
        }
    }
    return kAllBits;
}

// Cuts text at every occurrence of separator.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

// One space-separated piece of a phrase: a set, or words whose last one may
// carry "*" or "~". Bytes that are no letter or digit cut words, as in the
// input, so "e-mail" is the phrase "e mail".
void AddPiece(KeyPhrase& phrase, std::string_view piece) {
    if (piece.size() >= 2 && piece.front() == '{' && piece.back() == '}') {
        phrase.push_back({KeyWord::Kind::Set, FoldWord(piece.substr(1, piece.size() - 2))});
        return;
    }
    KeyWord::Kind last = KeyWord::Kind::Exact;
    if (!piece.empty() && piece.back() == '*') last = KeyWord::Kind::Prefix;
    if (!piece.empty() && piece.back() == '~') last = KeyWord::Kind::Forms;
    if (last != KeyWord::Kind::Exact) piece.remove_suffix(1);
    const std::size_t first = phrase.size();
    std::size_t p = 0;
    while (p < piece.size()) {
        if (!IsWordByte(piece[p])) {
            ++p;
            continue;
        }
        std::size_t q = p;
        while (q < piece.size() && IsWordByte(piece[q])) ++q;
        phrase.push_back({KeyWord::Kind::Exact, FoldWord(piece.substr(p, q - p))});
        p = q;
    }
    if (phrase.size() == first) {
        // Nothing but signs: a word no input holds.
        phrase.push_back({KeyWord::Kind::Exact, std::string(piece)});
        return;
    }
    phrase.back().kind = last;
}

KeyPhrase ParsePhrase(std::string_view text) {
    KeyPhrase phrase;
    for (const std::string_view piece : Split(text, " ")) {
        if (!piece.empty()) AddPiece(phrase, piece);
    }
    return phrase;
}

KeyClause ParseClause(std::string_view text, bool absent) {
    KeyClause clause;
    clause.absent = absent;
    for (const std::string_view alternative : Split(text, "/")) {
        KeyPhrase phrase = ParsePhrase(alternative);
        if (!phrase.empty()) clause.alternatives.push_back(std::move(phrase));
    }
    return clause;
}

}  // namespace

bool IsLexiconKey(std::string_view key) {
    if (key.size() < 2 || key[0] != '&') return false;
    if (key[1] == '~') return true;
    // "&{name}" alone; "&{a}/{b}" or "&{a} + x" is an entry.
    return key[1] == '{' && key.back() == '}' &&
           key.substr(2, key.size() - 3).find_first_of("{}/ ") == std::string_view::npos;
}

WordKey ParseWordKey(std::string_view key) {
    WordKey parsed;
    std::string_view body = key.substr(key.empty() ? 0 : 1);
    if (IsLexiconKey(key)) {
        if (body.front() == '~') {
            parsed.role = WordKey::Role::FormsLine;
            parsed.name = FoldWord(body.substr(1));
        } else {
            parsed.role = WordKey::Role::SetLine;
            parsed.name = FoldWord(body.substr(1, body.size() - 2));
        }
        return parsed;
    }
    // Clauses start at the front and after each " + " or " - ".
    bool absent = false;
    while (true) {
        const std::size_t plus = body.find(" + ");
        const std::size_t minus = body.find(" - ");
        const std::size_t at = std::min(plus, minus);
        parsed.clauses.push_back(ParseClause(body.substr(0, at), absent));
        if (at == std::string_view::npos) break;
        absent = at == minus;
        body.remove_prefix(at + 3);
    }
    return parsed;
}

std::uint64_t FirstWordsOf(const WordKey& key, const Lexicon& lexicon) {
    if (key.role != WordKey::Role::Entry || key.clauses.empty()) return 0;
    std::uint64_t bits = 0;
    for (const KeyPhrase& phrase : key.clauses.front().alternatives) bits |= PhraseBits(phrase, lexicon, false);
    return bits;
}

bool Lexicon::Holds(const KeyWord& word) const {
    switch (word.kind) {
        case KeyWord::Kind::Set: return sets.count(word.text) != 0;
        case KeyWord::Kind::Forms: return forms.count(word.text) != 0;
        case KeyWord::Kind::Exact:
        case KeyWord::Kind::Prefix: break;
    }
    return true;
}

void AddToLexicon(Lexicon& lexicon, std::string_view key, std::string_view replyList) {
    if (!IsLexiconKey(key)) return;
    const WordKey parsed = ParseWordKey(key);
    // The pieces are ";"-ended, like reply alternatives; a tail without ";" counts too.
    std::vector<std::string_view> items = Split(replyList, ";");
    if (parsed.role == WordKey::Role::SetLine) {
        std::vector<KeyPhrase>& phrases = lexicon.sets[parsed.name];
        for (const std::string_view item : items) {
            KeyPhrase phrase = ParsePhrase(item);
            if (!phrase.empty()) phrases.push_back(std::move(phrase));
        }
        return;
    }
    std::unordered_set<std::string>& forms = lexicon.forms[parsed.name];
    for (const std::string_view item : items) {
        const KeyPhrase phrase = ParsePhrase(item);
        if (phrase.size() == 1) forms.insert(phrase.front().text);
    }
}

InputWords::InputWords(std::string_view input) {
    std::size_t p = 0;
    while (p < input.size()) {
        if (!IsWordByte(input[p])) {
            ++p;
            continue;
        }
        std::size_t q = p;
        while (q < input.size() && IsWordByte(input[q])) ++q;
        spans_.emplace_back(p, q - p);
        folded_.push_back(FoldWord(input.substr(p, q - p)));
        mask_ |= BitOf(folded_.back());
        p = q;
    }
}

namespace {

bool WordMatches(const KeyWord& key, std::string_view word, const Lexicon& lexicon) {
    switch (key.kind) {
        case KeyWord::Kind::Exact: return word == key.text;
        case KeyWord::Kind::Prefix: return word.substr(0, key.text.size()) == key.text;
        case KeyWord::Kind::Forms: {
            if (word == key.text) return true;
            const auto forms = lexicon.forms.find(key.text);
            return forms != lexicon.forms.end() && forms->second.count(std::string(word)) != 0;
        }
        case KeyWord::Kind::Set: break;
    }
    return false;
}

// Whether phrase[k...] stands at word i; gives the word after its end. A
// set inside a set matches nothing, so the search stays shallow.
std::optional<std::size_t> PhraseAt(const KeyPhrase& phrase, std::size_t k, const InputWords& words, std::size_t i,
                                    const Lexicon& lexicon, bool insideSet) {
    if (k == phrase.size()) return i;
    const KeyWord& key = phrase[k];
    if (key.kind == KeyWord::Kind::Set) {
        if (insideSet) return std::nullopt;
        const auto set = lexicon.sets.find(key.text);
        if (set == lexicon.sets.end()) return std::nullopt;
        for (const KeyPhrase& member : set->second) {
            const std::optional<std::size_t> end = PhraseAt(member, 0, words, i, lexicon, true);
            if (!end) continue;
            if (const std::optional<std::size_t> rest = PhraseAt(phrase, k + 1, words, *end, lexicon, insideSet)) {
                return rest;
            }
        }
        return std::nullopt;
    }
    if (i >= words.size() || !WordMatches(key, words.Folded(i), lexicon)) return std::nullopt;
    return PhraseAt(phrase, k + 1, words, i + 1, lexicon, insideSet);
}

// The earliest place where one of the clause's phrases stands.
std::optional<WordMatch> ClauseMatch(const KeyClause& clause, const InputWords& words, const Lexicon& lexicon) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (const KeyPhrase& phrase : clause.alternatives) {
            if (const std::optional<std::size_t> end = PhraseAt(phrase, 0, words, i, lexicon, false)) {
                // A phrase of sets only may match no word at all.
                const std::size_t last = *end > i ? *end - 1 : i;
                return WordMatch{words.Begin(i), *end > i ? words.End(last) : words.Begin(i)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<WordMatch> MatchWordKey(const WordKey& key, const InputWords& words, const Lexicon& lexicon) {
    if (key.role != WordKey::Role::Entry || key.clauses.empty()) return std::nullopt;
    if ((key.firstWords & words.Mask()) == 0) return std::nullopt;
    std::optional<WordMatch> first;
    for (std::size_t c = 0; c < key.clauses.size(); ++c) {
        const KeyClause& clause = key.clauses[c];
        const std::optional<WordMatch> found = ClauseMatch(clause, words, lexicon);
        if (clause.absent == found.has_value()) return std::nullopt;
        if (c == 0) first = found;
    }
    return first;
}

bool MatchWordKeyText(std::string_view input, std::string_view key, const Lexicon& lexicon) {
    return MatchWordKey(ParseWordKey(key), InputWords(input), lexicon).has_value();
}

}  // namespace velmor
