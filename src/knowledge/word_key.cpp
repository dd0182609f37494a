// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/word_key.h"

#include <algorithm>
#include <functional>

#include "text/case_fold.h"
#include "text/polish_letters.h"

namespace velmor {

// Turns keys into clauses of phrases, cuts input text into folded words, and finds whether and
// where a key stands in them. The lexicon comes first: AddToLexicon gathers set and forms lines,
// then IndexSets tables the sets. After that ReadAgainst gives keys their numbers and first-word
// bits, and InputWords cuts inputs with the same lexicon. MatchWordKey rejects by bits, lets
// VisitStarts name the candidate words and has PhraseAt try the phrases there, going back over the
// ends a set offers. InputWords remembers set results during matching. Sets inside sets match
// nothing, which bounds the recursion.
unsigned char FoldWordByte(unsigned char byte) { return FoldPolishLetter(FoldCase(byte)); }

// Bytes change one for one, so a folded word keeps its length. Key words and input words both pass
// through here, which is what lets them be compared byte by byte.
std::string FoldWord(std::string_view word) {
    std::string folded(word);
    for (char& c : folded) c = static_cast<char>(FoldWordByte(static_cast<unsigned char>(c)));
    return folded;
}

namespace {

void AddWordsOf(const KeyWord& first, const Lexicon& lexicon, bool insideSet, FirstWords& out);

// Only the first key word decides how a phrase can begin; an empty phrase adds nothing. AddWordsOf
// calls back here for the phrases of a set with insideSet true, so the two go one set deep at
// most, even when a set names itself.
void AddFirstWords(const KeyPhrase& phrase, const Lexicon& lexicon, bool insideSet, FirstWords& out) {
    if (!phrase.empty()) AddWordsOf(phrase.front(), lexicon, insideSet, out);
}

// The words an input word standing for this key word can be.
void AddWordsOf(const KeyWord& first, const Lexicon& lexicon, bool insideSet, FirstWords& out) {
    switch (first.kind) {
    case KeyWord::Kind::Exact:
        out.words.push_back(first.text);
        return;
    case KeyWord::Kind::Prefix:
        // A word start of one letter leaves the second letter open.
        if (first.text.size() < 2) out.anyWord = true;
        else out.starts.push_back(first.text);
        return;
    case KeyWord::Kind::Forms: {
        // The named word is one of its own forms even when no forms line exists. If the line lists
        // it too, it stands here twice, and setting its bit twice changes nothing.
        out.words.push_back(first.text);
        const auto forms = lexicon.forms.find(first.text);
        if (forms != lexicon.forms.end()) out.words.insert(out.words.end(), forms->second.begin(), forms->second.end());
        return;
    }
    case KeyWord::Kind::Set: {
        // A set inside a set matches nothing: it adds nothing.
        if (insideSet) return;
        const std::vector<KeyPhrase>* set = lexicon.SetNamed(first.text);
        if (set == nullptr) return;
        for (const KeyPhrase& member : *set) AddFirstWords(member, lexicon, true, out);
        return;
    }
    }
}

}  // namespace

FirstWords FirstWordsOf(const KeyPhrase& phrase, const Lexicon& lexicon) {
    FirstWords first;
    AddFirstWords(phrase, lexicon, false, first);
    return first;
}

FirstWords WordsFor(const KeyWord& word, const Lexicon& lexicon) {
    FirstWords words;
    AddWordsOf(word, lexicon, false, words);
    return words;
}

namespace {

bool IsWordByte(char c) { return IsLetterOrDigit(static_cast<unsigned char>(c)); }

// The bit of a word's first two bytes.
unsigned WordBit(std::string_view word) {
    const unsigned a = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
    const unsigned b = word.size() < 2 ? 0 : static_cast<unsigned char>(word[1]);
    // The result is 0 to 255, with a missing byte counted as 0. Bytes 97 and 98 give 97 * 31 + 98
    // = 3105, and 3105 % 256 = 33; byte 97 alone gives 3007 % 256 = 191. Different words can share
    // a bit, so a set bit means only that a word may be there, while a clear bit rules it out.
    return (a * 31 + b) % 256;
}

void SetBit(WordBits& bits, std::string_view word) {
    const unsigned bit = WordBit(word);
    // Bit 191 becomes bit 63 of bits[2]. The 1 is widened to 64 bits first, since a plain int
    // could not be shifted that far.
    bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

bool HasBit(const WordBits& bits, unsigned bit) { return (bits[bit / 64] >> (bit % 64) & 1) != 0; }

// Whether a word of an input with these bits may be word: its first two
// letters' bit is among them (a start of one letter may begin any word).
bool MayBegin(const KeyWord& word, const WordBits& bits) {
    if (word.kind == KeyWord::Kind::Set || (word.kind == KeyWord::Kind::Prefix && word.text.size() < 2)) return true;
    // Another form may begin otherwise.
    if (word.kind == KeyWord::Kind::Forms) return true;
    return HasBit(bits, WordBit(word.text));
}

// False proves that the two sides have no word in common; true may come from different words
// sharing a bit, so the text still has to be matched.
bool Meet(const WordBits& a, const WordBits& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if ((a[i] & b[i]) != 0) return true;
    }
    return false;
}

void AddBits(WordBits& bits, const WordBits& more) {
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] |= more[i];
}

// The bits of every word a phrase can begin with.
WordBits PhraseBits(const KeyPhrase& phrase, const Lexicon& lexicon) {
    const FirstWords first = FirstWordsOf(phrase, lexicon);
    // A start of one letter leaves the second byte open, so no single bit stands for it. With
    // fewer bits set, ClauseMatch would skip phrases that do match.
    if (first.anyWord) return kAllWordBits;
    WordBits bits{};
    for (const std::string& word : first.words) SetBit(bits, word);
    // A start kept here has at least two bytes, the same two that begin the words it matches, so
    // its bit is theirs.
    for (const std::string& start : first.starts) SetBit(bits, start);
    return bits;
}

void ReadWords(KeyPhrase& phrase, const Lexicon& lexicon) {
    for (KeyWord& word : phrase) {
        // Reset first, so that a key read again keeps no number from an earlier lexicon. The field
        // holds a lemma number for Forms and a set number for Set, so it means nothing without
        // kind.
        word.number = kNoLemma;
        if (word.kind == KeyWord::Kind::Forms) {
            const auto lemma = lexicon.lemmas.find(word.text);
            if (lemma != lexicon.lemmas.end()) word.number = lemma->second;
        } else if (word.kind == KeyWord::Kind::Set) {
            const auto set = lexicon.setNumbers.find(word.text);
            if (set != lexicon.setNumbers.end()) word.number = set->second;
        }
    }
}

// Cuts text at every occurrence of separator.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    // There is at least one part, and empty ones are kept: "a;b;" cut at ";" gives "a", "b" and
    // "". The separator must not be empty, or from would never move on. The parts are views and
    // must not outlive text.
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
    // The mark belongs to the last word alone: "e-mail*" becomes the exact word "e" and the word
    // start "mail". Without the return above, a piece of signs only, as in "dog -~", would turn
    // the "dog" before it into a Forms word.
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
        // An empty alternative, as in "cat//dog", is dropped, so that each phrase has a first word
        // to look up.
        if (!phrase.empty()) clause.alternatives.push_back(std::move(phrase));
    }
    return clause;
}

}  // namespace

bool IsLexiconKey(std::string_view key) {
    // The tests run left to right: once both braces are found the key has at least three bytes, so
    // size() - 3 below cannot wrap.
    if (key.size() < 2 || key[0] != '&') return false;
    if (key[1] == '~') return true;
    // "&{name}" alone; "&{a}/{b}" or "&{a} + x" is an entry.
    return key[1] == '{' && key.back() == '}' &&
           key.substr(2, key.size() - 3).find_first_of("{}/ ") == std::string_view::npos;
}

WordKey ParseWordKey(std::string_view key) {
    WordKey parsed;
    // The first byte is dropped whatever it is. An empty key needs substr(0), since substr(1)
    // would throw std::out_of_range.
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
        // npos is the greatest size, so the smaller value is the nearer separator, and npos only
        // when both are missing. "cat + dog - fish" is cut at 3, then "dog - fish" at 3 again,
        // giving "cat" and "dog" as present and "fish" as absent. The first clause is never
        // absent.
        const std::size_t at = std::min(plus, minus);
        parsed.clauses.push_back(ParseClause(body.substr(0, at), absent));
        if (at == std::string_view::npos) break;
        absent = at == minus;
        body.remove_prefix(at + 3);
    }
    return parsed;
}

// Numbers and bits are taken from the lexicon as it stands now, so keys are to be read after the
// last AddToLexicon. Reading again is fine, as the old values are replaced.
void ReadAgainst(WordKey& key, const Lexicon& lexicon) {
    for (KeyClause& clause : key.clauses) {
        clause.firstBits.clear();
        clause.bits = WordBits{};
        for (KeyPhrase& phrase : clause.alternatives) {
            ReadWords(phrase, lexicon);
            // One entry for each alternative, in the same order; ClauseMatch compares the two
            // sizes to tell whether a clause was read.
            clause.firstBits.push_back(PhraseBits(phrase, lexicon));
            AddBits(clause.bits, clause.firstBits.back());
        }
    }
}

const std::vector<KeyPhrase>* Lexicon::SetNamed(std::string_view name) const {
    const auto found = setNumbers.find(std::string(name));
    // Null means an unknown name, not a set without phrases. The pointer leads into sets, so it is
    // not to be kept while sets are added.
    return found == setNumbers.end() ? nullptr : &sets[found->second];
}

// False means that the word needs a set or forms line the lexicon lacks. Exact words and word
// starts need neither.
bool Lexicon::Holds(const KeyWord& word) const {
    switch (word.kind) {
    case KeyWord::Kind::Set:
        return setNumbers.count(word.text) != 0;
    case KeyWord::Kind::Forms:
        return forms.count(word.text) != 0;
    case KeyWord::Kind::Exact:
    case KeyWord::Kind::Prefix:
        break;
    }
    return true;
}

void AddToLexicon(Lexicon& lexicon, std::string_view key, std::string_view replyList) {
    if (!IsLexiconKey(key)) return;
    const WordKey parsed = ParseWordKey(key);
    // The pieces are ";"-ended, like reply alternatives; a tail without ";" counts too.
    std::vector<std::string_view> items = Split(replyList, ";");
    if (parsed.role == WordKey::Role::SetLine) {
        // The number is the index in sets, so the new entry has to be appended right after. For a
        // known name emplace changes nothing, and the line's phrases join those already there.
        const auto number = lexicon.setNumbers.emplace(parsed.name, static_cast<std::uint32_t>(lexicon.sets.size()));
        if (number.second) lexicon.sets.emplace_back();
        std::vector<KeyPhrase>& phrases = lexicon.sets[number.first->second];
        for (const std::string_view item : items) {
            KeyPhrase phrase = ParsePhrase(item);
            if (!phrase.empty()) phrases.push_back(std::move(phrase));
        }
        return;
    }
    std::unordered_set<std::string>& forms = lexicon.forms[parsed.name];
    // Lemmas are numbered from 0 as their names first come, and a repeated line keeps its number.
    // IndexSets uses these numbers as indexes into setLemmas.
    const std::uint32_t lemma =
        lexicon.lemmas.emplace(parsed.name, static_cast<std::uint32_t>(lexicon.lemmas.size())).first->second;
    auto formOf = [&](const std::string& form) {
        std::vector<std::uint32_t>& lemmas = lexicon.formOf[form];
        if (std::find(lemmas.begin(), lemmas.end(), lemma) == lemmas.end()) {
            // Keeps the list rising, which the binary search in WordMatches needs.
            lemmas.insert(std::upper_bound(lemmas.begin(), lemmas.end(), lemma), lemma);
        }
    };
    // VisitStarts finds the places of a Forms word by lemma number alone, and would pass over the
    // word itself if it were not listed here.
    formOf(parsed.name);
    for (const std::string_view item : items) {
        const KeyPhrase phrase = ParsePhrase(item);
        // Only single words become forms: "e-mail" parses to two words and is skipped, as is the
        // empty item after a closing ";".
        if (phrase.size() != 1) continue;
        forms.insert(phrase.front().text);
        formOf(phrase.front().text);
    }
}

InputWords::InputWords(std::string_view input, const Lexicon* lexicon) {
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
        SetBit(bits_, folded_.back());
        bitOf_.push_back(static_cast<std::uint16_t>(WordBit(folded_.back())));
        p = q;
    }
    sorted_.resize(folded_.size());
    for (std::size_t i = 0; i < sorted_.size(); ++i) sorted_[i] = static_cast<std::uint32_t>(i);
    // Being stable, the sort keeps equal words in input order: "b a b" gives 1, 0, 2.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return folded_[a] < folded_[b]; });
    if (lexicon == nullptr) return;
    resolved_ = true;
    formOf_.resize(folded_.size());
    for (std::size_t i = 0; i < folded_.size(); ++i) {
        const auto found = lexicon->formOf.find(folded_[i]);
        if (found == lexicon->formOf.end()) continue;
        formOf_[i] = found->second;
        for (const std::uint32_t lemma : found->second) lemmaAt_.emplace_back(lemma, static_cast<std::uint32_t>(i));
    }
    std::sort(lemmaAt_.begin(), lemmaAt_.end());
    // VisitStarts and SetEnds test this flag again later and then take the tables below as filled,
    // so the lexicon has to be indexed before an input is cut with it.
    if (!lexicon->setsIndexed) return;
    auto met = [&](std::uint32_t set, std::uint32_t member, std::size_t i) {
        // The set stands in the upper 32 bits and the word in the lower: set 2 at word 5 is
        // 8589934597. SetEnds builds the same number to look it up.
        const std::uint64_t slot = std::uint64_t{set} << 32 | i;
        const auto [at, added] = setWordAt_.emplace(slot, member);
        if (!added) {
            // Several one-word phrases of a set can match one word; the smallest place is kept
            // because SetEnds orders by it. Returning here lists word i only once for the set.
            at->second = std::min(at->second, member);
            return;
        }
        setWordStarts_[set].push_back(static_cast<std::uint32_t>(i));
    };
    for (std::size_t i = 0; i < folded_.size(); ++i) {
        if (const auto found = lexicon->setWords.find(folded_[i]); found != lexicon->setWords.end()) {
            for (const auto& [set, member] : found->second) met(set, member, i);
        }
        for (const std::uint32_t lemma : formOf_[i]) {
            // A lemma added after IndexSets ran has no row in setLemmas.
            if (lemma >= lexicon->setLemmas.size()) continue;
            for (const auto& [set, member] : lexicon->setLemmas[lemma]) met(set, member, i);
        }
    }
}

// Files one-word phrases by how an input word can find them, by text or by lemma number; word
// starts and longer phrases go to setOthers, to be tried one by one. The tables are rebuilt whole
// and sized by the present lexicon, so this has to follow the last AddToLexicon.
void IndexSets(Lexicon& lexicon) {
    lexicon.setWords.clear();
    lexicon.setLemmas.assign(lexicon.lemmas.size(), {});
    lexicon.setOthers.assign(lexicon.sets.size(), {});
    for (std::uint32_t set = 0; set < lexicon.sets.size(); ++set) {
        const std::vector<KeyPhrase>& members = lexicon.sets[set];
        for (std::uint32_t m = 0; m < members.size(); ++m) {
            const KeyPhrase& member = members[m];
            if (member.size() != 1) {
                lexicon.setOthers[set].push_back(m);
                continue;
            }
            const KeyWord& word = member.front();
            if (word.kind == KeyWord::Kind::Exact) {
                lexicon.setWords[word.text].emplace_back(set, m);
            } else if (word.kind == KeyWord::Kind::Forms) {
                const auto lemma = lexicon.lemmas.find(word.text);
                // Without a forms line such a word matches only its own text, so it is filed like
                // an exact one.
                if (lemma == lexicon.lemmas.end()) lexicon.setWords[word.text].emplace_back(set, m);
                else lexicon.setLemmas[lemma->second].emplace_back(set, m);
            } else if (word.kind == KeyWord::Kind::Prefix) {
                lexicon.setOthers[set].push_back(m);
            }
            // A set inside a set matches nothing: it is left out.
        }
    }
    lexicon.setsIndexed = true;
}

namespace {

bool WordMatches(const KeyWord& key, const InputWords& words, std::size_t i, const Lexicon& lexicon) {
    const std::string_view word = words.Folded(i);
    switch (key.kind) {
    case KeyWord::Kind::Exact:
        return word == key.text;
    case KeyWord::Kind::Prefix:
        // A word shorter than the start comes back whole from substr and so compares unequal.
        return word.substr(0, key.text.size()) == key.text;
    case KeyWord::Kind::Forms: {
        if (word == key.text) return true;
        // Read against the lexicon both: numbers compare, no text is looked up.
        if (const std::vector<std::uint32_t>* lemmas = words.FormOf(i); lemmas != nullptr && key.number != kNoLemma) {
            return std::binary_search(lemmas->begin(), lemmas->end(), key.number);
        }
        const auto forms = lexicon.forms.find(key.text);
        return forms != lexicon.forms.end() && forms->second.count(std::string(word)) != 0;
    }
    case KeyWord::Kind::Set:
        break;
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
        // A key read against this lexicon, on an input cut with it, asks the
        // input's memo; otherwise the set is tried afresh.
        if (key.number != kNoLemma && words.CutWithLexicon()) {
            // A set can end in several places, and each is tried until the rest fits. For a set of
            // "good" and "good morning" followed by "friend", the input "good morning friend"
            // gives ends 1 and 2: "friend" fails at word 1 but stands at word 2, so the result is
            // 3.
            for (const std::uint32_t end : words.SetEnds(key.number, i, lexicon)) {
                // This call may add to setEnds_ while the loop walks a list held there, so that
                // map must keep references valid as it grows, as std::map and std::unordered_map
                // do.
                if (const std::optional<std::size_t> rest = PhraseAt(phrase, k + 1, words, end, lexicon, insideSet)) {
                    return rest;
                }
            }
            return std::nullopt;
        }
        const std::vector<KeyPhrase>* set = lexicon.SetNamed(key.text);
        if (set == nullptr) return std::nullopt;
        for (const KeyPhrase& member : *set) {
            // Nothing inside a set's phrase offers a choice, so each phrase has one end at most.
            const std::optional<std::size_t> end = PhraseAt(member, 0, words, i, lexicon, true);
            if (!end) continue;
            if (const std::optional<std::size_t> rest = PhraseAt(phrase, k + 1, words, *end, lexicon, insideSet)) {
                return rest;
            }
        }
        return std::nullopt;
    }
    // The bound comes first, since i may be one past the last word here.
    if (i >= words.size() || !WordMatches(key, words, i, lexicon)) return std::nullopt;
    return PhraseAt(phrase, k + 1, words, i + 1, lexicon, insideSet);
}

}  // namespace

// Calls visit with rising places where a phrase beginning with word may stand, until it returns
// false. They are candidates only, at times every word, so the visitor checks the phrase itself.
// ClauseMatch relies on the rising order.
template <class Visit>
void InputWords::VisitStarts(const KeyWord& word, const Lexicon& lexicon, Visit visit) const {
    auto everyWord = [&] {
        for (std::size_t i = 0; i < size(); ++i) {
            if (!visit(static_cast<std::uint32_t>(i))) return;
        }
    };
    auto byText = [this](std::uint32_t a, std::string_view text) { return Folded(a) < text; };
    switch (word.kind) {
    case KeyWord::Kind::Exact: {
        // Equal words stand in sorted_ in the input's order.
        for (auto at = std::lower_bound(sorted_.begin(), sorted_.end(), word.text, byText);
             at != sorted_.end() && folded_[*at] == word.text; ++at) {
            if (!visit(*at)) return;
        }
        return;
    }
    case KeyWord::Kind::Prefix: {
        std::vector<std::uint32_t> starts;
        for (auto at = std::lower_bound(sorted_.begin(), sorted_.end(), word.text, byText);
             at != sorted_.end() && std::string_view(folded_[*at]).substr(0, word.text.size()) == word.text; ++at) {
            starts.push_back(*at);
        }
        // The range came in text order: for the start "ca", the input "cats car cat" gives 1, 2,
        // 0, and visit is owed 0, 1, 2.
        std::sort(starts.begin(), starts.end());
        for (const std::uint32_t i : starts) {
            if (!visit(i)) return;
        }
        return;
    }
    case KeyWord::Kind::Forms: {
        if (!resolved_) return everyWord();
        // A set's words are not read against the lexicon: look the number up.
        std::uint32_t number = word.number;
        if (number == kNoLemma) {
            const auto lemma = lexicon.lemmas.find(word.text);
            if (lemma != lexicon.lemmas.end()) number = lemma->second;
        }
        if (number == kNoLemma) {
            // No forms line: the word itself only.
            KeyWord exact = word;
            exact.kind = KeyWord::Kind::Exact;
            return VisitStarts(exact, lexicon, visit);
        }
        // The word is a form of itself, so its own places are among these.
        for (auto at = std::lower_bound(lemmaAt_.begin(), lemmaAt_.end(), std::make_pair(number, std::uint32_t{0}));
             at != lemmaAt_.end() && at->first == number; ++at) {
            if (!visit(at->second)) return;
        }
        return;
    }
    case KeyWord::Kind::Set: {
        if (word.number == kNoLemma || !resolved_) return everyWord();
        // The memo goes by set number alone, so an input must be matched with the lexicon it was
        // cut with. It is filled in a const call, so threads must not share one InputWords without
        // a lock.
        auto memo = setStarts_.find(word.number);
        if (memo == setStarts_.end()) {
            std::vector<std::uint32_t> starts;
            std::vector<std::uint32_t> all(lexicon.sets[word.number].size());
            for (std::uint32_t m = 0; m < all.size(); ++m) all[m] = m;
            const std::vector<std::uint32_t>* tried = &all;
            if (lexicon.setsIndexed) {
                // Its one-word phrases were met as the input was cut.
                if (const auto met = setWordStarts_.find(word.number); met != setWordStarts_.end())
                    starts = met->second;
                tried = &lexicon.setOthers[word.number];
            }
            for (const std::uint32_t m : *tried) {
                const KeyPhrase& member = lexicon.sets[word.number][m];
                // A set inside a set matches nothing.
                if (member.empty() || member.front().kind == KeyWord::Kind::Set) continue;
                if (!MayBegin(member.front(), bits_)) continue;
                // One visitor type, so this does not instantiate itself anew.
                const std::function<bool(std::uint32_t)> add = [&](std::uint32_t i) {
                    if (PhraseAt(member, 0, *this, i, lexicon, true)) starts.push_back(i);
                    return true;
                };
                VisitStarts(member.front(), lexicon, add);
            }
            // Each phrase adds its own rising run, and two phrases may begin at one word.
            std::sort(starts.begin(), starts.end());
            starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
            memo = setStarts_.emplace(word.number, std::move(starts)).first;
        }
        for (const std::uint32_t i : memo->second) {
            if (!visit(i)) return;
        }
        return;
    }
    }
}

namespace {

// The earliest place where one of the clause's phrases stands (the first
// phrase of the clause where two begin at one word); with earliest false,
// any place will do.
std::optional<WordMatch> ClauseMatch(const KeyClause& clause, const InputWords& words, const Lexicon& lexicon,
                                     bool earliest) {
    // For a clause that must be absent, this empty result is the one that fulfils it.
    if (!Meet(clause.bits, words.Bits())) return std::nullopt;
    std::optional<std::size_t> start;
    std::size_t end = 0;
    const bool read = clause.firstBits.size() == clause.alternatives.size();
    for (std::size_t a = 0; a < clause.alternatives.size(); ++a) {
        const KeyPhrase& phrase = clause.alternatives[a];
        if (phrase.empty() || (read && !Meet(clause.firstBits[a], words.Bits()))) continue;
        words.VisitStarts(phrase.front(), lexicon, [&](std::uint32_t i) {
            // Places only rise, so nothing further on can beat start; on a tie the earlier phrase
            // of the clause stays.
            if (start && i >= *start) return false;
            const std::optional<std::size_t> at = PhraseAt(phrase, 0, words, i, lexicon, false);
            if (!at) return true;
            start = i;
            end = *at;
            return false;
        });
        // Nothing comes before word 0, and where any place will do the first one found settles it.
        if (start && (!earliest || *start == 0)) break;
    }
    if (!start) return std::nullopt;
    // A phrase of sets only may match no word at all.
    const std::size_t i = *start;
    return WordMatch{words.Begin(i), end > i ? words.End(end - 1) : words.Begin(i)};
}

}  // namespace

// Gives the places just after the phrases of the set that stand at word i, without repeats, worked
// out once for each set and word. The list is empty when none stands there.
const std::vector<std::uint32_t>& InputWords::SetEnds(std::uint32_t set, std::size_t i, const Lexicon& lexicon) const {
    const std::uint64_t slot = std::uint64_t{set} << 32 | i;
    const auto found = setEnds_.find(slot);
    if (found != setEnds_.end()) return found->second;
    std::vector<std::uint32_t> ends;
    if (lexicon.setsIndexed && resolved_) {
        // The one-word phrases all end after word i; the others are tried.
        // The ends come in the order of the phrases that give them.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> byPlace;  // place in the set, end
        if (const auto word = setWordAt_.find(slot); word != setWordAt_.end()) {
            byPlace.emplace_back(word->second, static_cast<std::uint32_t>(i + 1));
        }
        for (const std::uint32_t m : lexicon.setOthers[set]) {
            const std::optional<std::size_t> end = PhraseAt(lexicon.sets[set][m], 0, *this, i, lexicon, true);
            if (end) byPlace.emplace_back(m, static_cast<std::uint32_t>(*end));
        }
        // With "good morning" and "good" as phrases 0 and 1, both standing at word 0, the pairs
        // (1, 1) and (0, 2) sort to ends 2, 1, as the unindexed loop below would give them.
        // PhraseAt takes the first end that lets the rest fit, so the order decides how far a
        // match reaches.
        std::sort(byPlace.begin(), byPlace.end());
        for (const auto& [place, end] : byPlace) {
            if (std::find(ends.begin(), ends.end(), end) == ends.end()) ends.push_back(end);
        }
        return setEnds_.emplace(slot, std::move(ends)).first->second;
    }
    for (const KeyPhrase& member : lexicon.sets[set]) {
        const std::optional<std::size_t> end = PhraseAt(member, 0, *this, i, lexicon, true);
        if (end && std::find(ends.begin(), ends.end(), *end) == ends.end())
            ends.push_back(static_cast<std::uint32_t>(*end));
    }
    return setEnds_.emplace(slot, std::move(ends)).first->second;
}

std::optional<WordMatch> MatchWordKey(const WordKey& key, const InputWords& words, const Lexicon& lexicon) {
    if (key.role != WordKey::Role::Entry || key.clauses.empty()) return std::nullopt;
    // A clause that must be present and whose words the input cannot begin ends it at once.
    for (const KeyClause& clause : key.clauses) {
        if (!clause.absent && !Meet(clause.bits, words.Bits())) return std::nullopt;
    }
    std::optional<WordMatch> first;
    for (std::size_t c = 0; c < key.clauses.size(); ++c) {
        const KeyClause& clause = key.clauses[c];
        // Only the first clause's place is returned, so it alone has to be the earliest. Clauses
        // may stand in any order: "cat + dog" holds for "dog cat".
        const std::optional<WordMatch> found = ClauseMatch(clause, words, lexicon, c == 0);
        // Covers both failures: a needed clause not found (false == false) and an absent one found
        // (true == true).
        if (clause.absent == found.has_value()) return std::nullopt;
        if (c == 0) first = found;
    }
    return first;
}

bool MatchWordKeyText(std::string_view input, std::string_view key, const Lexicon& lexicon) {
    // The key is not read and the input is cut without the lexicon, so forms are compared by text
    // and sets tried phrase by phrase. Nothing is kept between calls; to try many keys on one
    // input, cut it once and call MatchWordKey.
    return MatchWordKey(ParseWordKey(key), InputWords(input), lexicon).has_value();
}

}  // namespace velmor
