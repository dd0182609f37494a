// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/remark_fit.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace velmor {
namespace {

// Judges a generated sentence in two steps, both working on folded words that FoldedWords cuts
// from the texts. RemarkFits first asks IsSentenceRemark about length, loops and echoes; only when
// the remark follows a reply does BelongsToTalk look for a shared topic word. That second step
// filters with IsContentWord and compares with SameWord, which alone turns to the lexicon. No
// state is kept between calls.
std::vector<std::string> FoldedWords(std::string_view text) {
    const InputWords words(text);
    std::vector<std::string> out;
    out.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) out.emplace_back(words.Folded(i));
    return out;
}

// Whether part stands in whole, word after word.
bool IsRunOf(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    // An empty part must be refused here, because std::search finds an empty pattern at once in a
    // non-empty text. Words must be adjacent: "lubie kawe" is a run of "ja lubie kawe rano",
    // "lubie rano" is not.
    if (part.empty() || part.size() > whole.size()) return false;
    return std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

// The length test drops short words such as "nie", so the stop list needs no entries under four
// letters.
bool IsContentWord(std::string_view folded) { return folded.size() >= 4 && !IsStopWord(folded); }

// Folded, four letters or more: the forms of "byc", "miec", pronouns,
// conjunctions, prepositions and the fillers of chat.
constexpr std::string_view kStopWords[] = {
    "jest",      "jestem",  "jestes", "jestesmy", "jestescie", "bylo",     "byla",   "byly",     "bylem",   "bylam",
    "bede",      "bedzie",  "beda",   "bedziesz", "mial",      "miala",    "mialem", "mialam",   "mamy",    "macie",
    "maja",      "miec",    "moge",   "mozesz",   "moze",      "mozna",    "musze",  "musisz",   "chce",    "chcesz",
    "chcialbym", "wiem",    "wiesz",  "mowie",    "mowisz",    "powiedz",  "prosze", "dobrze",   "bardzo",  "troche",
    "tylko",     "jeszcze", "takze",  "wiec",     "czyli",     "jednak",   "jesli",  "jezeli",   "gdyby",   "zeby",
    "kiedy",     "kiedys",  "gdzie",  "dlaczego", "czemu",     "poniewaz", "albo",   "oraz",     "przez",   "przed",
    "przy",      "miedzy",  "okolo",  "obok",     "ponad",     "wokol",    "dzieki", "mnie",     "ciebie",  "tobie",
    "toba",      "sobie",   "soba",   "twoj",     "twoja",     "twoje",    "twojej", "twojego",  "twoim",   "moja",
    "moje",      "mojej",   "mojego", "moim",     "nasz",      "nasza",    "nasze",  "wasz",     "wasza",   "jego",
    "tego",      "temu",    "tych",   "tymi",     "taki",      "taka",     "takie",  "jaki",     "jaka",    "jakie",
    "jakis",     "jakos",   "ktory",  "ktora",    "ktore",     "inny",     "inna",   "inne",     "kazdy",   "wszystko",
    "wszyscy",   "zawsze",  "nigdy",  "teraz",    "potem",     "wtedy",    "tutaj",  "naprawde", "wlasnie",
};

}  // namespace

// A plain scan, so the order of the list does not matter. The word must match an entry exactly; a
// short word gives false here and is dropped only by the length test in IsContentWord.
bool IsStopWord(std::string_view folded) {
    return std::find(std::begin(kStopWords), std::end(kStopWords), folded) != std::end(kStopWords);
}

bool SameWord(std::string_view a, std::string_view b, const Lexicon& lexicon) {
    if (a == b) return true;
    if (a.size() >= 4 && b.size() >= 4) {
        const std::size_t shorter = std::min(a.size(), b.size());
        // Both ranges are bounded by the shorter word, so the comparison cannot run past the end
        // of either.
        const std::size_t common = static_cast<std::size_t>(
            std::mismatch(a.begin(), a.begin() + static_cast<long>(shorter), b.begin()).first - a.begin());
        // A shorter word of 10 letters needs 7 in common, one of 7 needs 4. "herbata" and
        // "herbaty" share 6 and match; "kawa" and "kawe" share 3 and are left to the lexicon.
        if (common >= std::max<std::size_t>(4, shorter - std::min<std::size_t>(shorter, 3))) return true;
    }
    // Forms of one word: the lexicon lists, for each form, the words it is a
    // form of (rising), so two look-ups and a merge tell.
    const auto ofA = lexicon.formOf.find(std::string(a));
    // A word the lexicon does not list has no known forms, so neither look-up can prove a
    // relation.
    if (ofA == lexicon.formOf.end()) return false;
    const auto ofB = lexicon.formOf.find(std::string(b));
    if (ofB == lexicon.formOf.end()) return false;
    auto x = ofA->second.begin();
    auto y = ofB->second.begin();
    // Stepping past the smaller value loses no match only because both lists rise: with {2, 7} and
    // {5, 7}, 2 is passed, then 5, and 7 meets 7.
    while (x != ofA->second.end() && y != ofB->second.end()) {
        if (*x == *y) return true;
        if (*x < *y) ++x;
        else ++y;
    }
    return false;
}

bool IsSentenceRemark(std::string_view remark, const RemarkTalk& talk) {
    const std::vector<std::string> words = FoldedWords(remark);
    if (words.size() < 3) return false;
    // A walk caught in a loop of the chain says the same two words again.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        // Pairs may overlap, so "nie nie nie" is refused as well as "ide do domu ide do kina".
        for (std::size_t j = i + 1; j + 1 < words.size(); ++j) {
            if (words[i] == words[j] && words[i + 1] == words[j + 1]) return false;
        }
    }
    // An empty text yields a list too short to contain the remark, so a missing reply rejects
    // nothing.
    for (std::string_view other : {talk.line, talk.answered, talk.reply}) {
        if (IsRunOf(words, FoldedWords(other))) return false;
    }
    return true;
}

bool BelongsToTalk(std::string_view remark, const RemarkTalk& talk, const Lexicon& lexicon) {
    std::vector<std::string> talked;
    for (std::string_view text : {talk.line, talk.answered, talk.reply}) {
        for (std::string& word : FoldedWords(text)) {
            if (IsContentWord(word)) talked.push_back(std::move(word));
        }
    }
    for (const std::string& word : FoldedWords(remark)) {
        if (!IsContentWord(word)) continue;
        for (const std::string& other : talked) {
            // One related word is enough. A remark made only of short or stop words never gets
            // here and does not belong.
            if (SameWord(word, other, lexicon)) return true;
        }
    }
    return false;
}

bool RemarkFits(std::string_view remark, const RemarkTalk& talk, const Lexicon& lexicon) {
    if (!IsSentenceRemark(remark, talk)) return false;
    // Without a reply there is no topic to keep to, so the sentence test alone decides.
    return talk.reply.empty() || BelongsToTalk(remark, talk, lexicon);
}

}  // namespace velmor
