// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/key_form.h"

#include <string>

#include "text/polish_letters.h"
#include "text/text.h"

namespace velmor {

// Decides whether a key matches an input, and what can be told from keys alone. KeyFormOf picks
// the form and the other functions branch on it; matching meets in MatchKeyForm, except that word
// keys given a Lexicon go straight to MatchWordKeyText. The order of the tests matters: "$jak" is
// Dollar, but "Xjak" and "^jak" are QuestionWord, their sign then being part of the text.
// WhyNeverMatches, GuaranteedText and Covers restate the matching rules, so a change to a rule has
// to reach them and AnchorOfKey too.
KeyForm KeyFormOf(std::string_view key) {
    if (!key.empty() && key.front() == '&') return KeyForm::Words;
    if (!key.empty() && key.front() == '$') return KeyForm::Dollar;
    if (key.find("jak") != std::string_view::npos) return KeyForm::QuestionWord;
    if (!key.empty() && key.front() == 'X') return KeyForm::X;
    if (!key.empty() && key.front() == '^') return KeyForm::Ending;
    return KeyForm::Plain;
}

std::string_view WithoutMarker(std::string_view key) {
    if (!key.empty() && (key.front() == '$' || key.front() == 'X' || key.front() == '^')) key.remove_prefix(1);
    return key;
}

bool MatchPlain(std::string_view text, std::string_view key) {
    // The limit counts bytes. "kot" matches "ma kot" but not "kotek". Each size test stands before
    // the indexing it guards, so that text[k] stays in range.
    if (key.size() <= 3) {
        if (text == key) return true;
        const std::size_t k = key.size();
        if (text.size() > k && text[k] == ' ' && BeginsWith(text, key)) return true;
        if (text.size() > k && text[text.size() - k - 1] == ' ' && EndsWith(text, key)) return true;
        // " key " anywhere.
        for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
            if (at > 0 && text[at - 1] == ' ' && at + k < text.size() && text[at + k] == ' ') return true;
        }
        return false;
    }
    // From four bytes on a word start is enough: "kote" matches "ma kotek" but not "akotek".
    if (BeginsWith(text, key)) return true;
    for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        if (at > 0 && text[at - 1] == ' ') return true;
    }
    return false;
}

namespace {

bool MatchEnding(std::string_view input, std::string_view ending) {
    std::size_t start = 0;
    while (true) {
        const std::size_t space = input.find(' ', start);
        const std::string_view word =
            input.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
        if (EndsWith(word, ending)) return true;
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    const std::size_t lastSpace = input.rfind(' ');
    const std::string_view lastWord = lastSpace == std::string_view::npos ? input : input.substr(lastSpace + 1);
    // Adds matches only for endings of four bytes or more: "kote" ends no word of "mam kotek", yet
    // the last word begins with it. A shorter one would have to equal the last word, which the
    // loop has already found.
    return MatchPlain(lastWord, ending);
}

}  // namespace

bool MatchKeyText(std::string_view input, std::string_view key) { return MatchKeyForm(input, key, KeyFormOf(key)); }

bool MatchKeyText(std::string_view input, std::string_view key, const Lexicon& lexicon) {
    const KeyForm form = KeyFormOf(key);
    if (form == KeyForm::Words) return MatchWordKeyText(input, key, lexicon);
    return MatchKeyForm(input, key, form);
}

bool MatchKeyForm(std::string_view input, std::string_view key, KeyForm form) {
    if (form == KeyForm::Words) return MatchWordKeyText(input, key, Lexicon{});
    const std::string_view pattern = KeyPattern(key, form);
    switch (form) {
    case KeyForm::Dollar:
    case KeyForm::X:
        // find reports an empty pattern as found, so without the first test a lone "$" or "X"
        // would match every input. AnchorOfKey files such keys under Never to agree.
        return !pattern.empty() && input.find(pattern) != std::string_view::npos;
    case KeyForm::QuestionWord:
        return BeginsWith(input, pattern);
    case KeyForm::Ending:
        return MatchEnding(input, pattern);
    case KeyForm::Plain:
        return MatchPlain(input, pattern);
    case KeyForm::Words:
        break;
    }
    return false;
}

bool MatchKey(std::string_view input, std::string_view line) { return MatchKeyText(input, KeyOf(line)); }

// Looks past the first character too, so "kot$" counts though its form is Plain.
bool KeepsScanning(std::string_view key) { return key.find('$') != std::string_view::npos; }

DeadKey WhyNeverMatches(std::string_view key) {
    const KeyForm form = KeyFormOf(key);
    // Word keys are folded before comparing; what else can make them dead
    // needs the dictionary's sets and forms (the checker looks there).
    if (form == KeyForm::Words) return DeadKey::None;
    // Stands before the loop, which would report this "X" as UpperCase. The form means that "jak"
    // is in the key, so front() has a character.
    if (form == KeyForm::QuestionWord && key.front() == 'X') return DeadKey::MarkerInQuestionWord;
    // Only the pattern is looked at, so the sign of "Xkot" is not taken for a capital.
    for (const char ch : KeyPattern(key, form)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 'A' && c <= 'Z') return DeadKey::UpperCase;
        if (FoldPolishLetter(c) != c) return DeadKey::PolishLetter;
    }
    // Never comes only from a "$" or "X" with nothing after it; "^" alone gets Always and ends as
    // None.
    if (AnchorOfKey(key, form).place == AnchorPlace::Never) return DeadKey::BareMarker;
    return DeadKey::None;
}

std::optional<std::string_view> GuaranteedText(std::string_view key) {
    const KeyForm form = KeyFormOf(key);
    switch (form) {
    case KeyForm::Dollar:
    case KeyForm::X:
    case KeyForm::QuestionWord:
    case KeyForm::Plain:
        return KeyPattern(key, form);
    case KeyForm::Ending:
    case KeyForm::Words:
        break;
    }
    return std::nullopt;
}

namespace {

// Whether word stands in text followed by a space, at its start or after a space.
bool HasWordThenSpace(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        // The space after word is needed because a longer plain key matches word starts: "ma kot"
        // also matches "ma kotek", where "kot" is no whole word. The start of text counts, since a
        // plain key matches only at a word's start.
        const std::size_t after = at + word.size();
        if ((at == 0 || text[at - 1] == ' ') && after < text.size() && text[after] == ' ') return true;
    }
    return false;
}

}  // namespace

bool Covers(std::string_view earlier, std::string_view later) {
    return Covers(earlier, KeyFormOf(earlier), later, KeyFormOf(later));
}

bool Covers(std::string_view earlier, KeyForm e, std::string_view later, KeyForm l) {
    if (earlier == later) return true;
    // Only these forms promise a text every match of later holds.
    if (l == KeyForm::Ending || l == KeyForm::Words) return false;
    const std::string_view laterText = KeyPattern(later, l);
    const std::string_view pattern = KeyPattern(earlier, e);
    switch (e) {
    case KeyForm::X:
        // An input that later matches holds laterText and so each piece of it: "Xot" covers "kot".
        return !pattern.empty() && laterText.find(pattern) != std::string_view::npos;
    case KeyForm::QuestionWord:
        return l == KeyForm::QuestionWord && BeginsWith(later, earlier);
    case KeyForm::Plain:
        if (l != KeyForm::Plain) return false;
        // Both match at word starts, so where "kotek" is found "kote" is too.
        if (earlier.size() >= 4) return later.size() >= 4 && BeginsWith(later, earlier);
        return HasWordThenSpace(later, earlier);
    case KeyForm::Dollar:
    case KeyForm::Ending:
    case KeyForm::Words:
        break;
    }
    return false;
}

}  // namespace velmor
