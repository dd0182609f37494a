// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The dictionary's key forms, the one place that says what a key means: how
// a key is classified, whether it matches a normalised input, which anchor
// the dictionary's index files it under (an input that the key matches always
// holds that anchor), and what the checker may conclude about it.
//
// The key's first character (and the word "jak" inside it) selects the form,
// in this order:
//   "&words"  Words: whole words, inflections, sets, words absent (word_key.h);
//   "$rest"   Dollar: rest occurs anywhere;
//   "..jak.." QuestionWord: the input begins with the whole key;
//   "Xrest"   X: rest occurs anywhere;
//   "^end"    Ending: a word ends with end (or, failing that, the plain rule
//             on the last word);
//   plain     Plain: a whole word (up to three characters) or a word start
//             (four or more).
// A key with "$" anywhere lets the dictionary's walk go on after it matches.
#include <cstddef>
#include <optional>
#include <string_view>

#include "knowledge/word_key.h"

namespace velmor {

enum class KeyForm : unsigned char { Dollar, QuestionWord, X, Ending, Plain, Words };

KeyForm KeyFormOf(std::string_view key);

// The marker-stripping rule: the text a key of this form looks for in the
// input ("$", "X" and "^" keys drop their sign; the others are taken whole).
inline std::string_view KeyPattern(std::string_view key, KeyForm form);
// The key without a leading "$", "X" or "^", whatever its form.
std::string_view WithoutMarker(std::string_view key);

// key is the text before the first "=" of a line; never empty here.
bool MatchKeyText(std::string_view input, std::string_view key);
// The same with the key's form worked out already (form == KeyFormOf(key)).
bool MatchKeyForm(std::string_view input, std::string_view key, KeyForm form);
// The same, given the whole dictionary line.
bool MatchKey(std::string_view input, std::string_view line);
// The same with the sets and forms of the key's dictionary (word keys need them;
// without, a set matches nothing and a "~" word only itself).
bool MatchKeyText(std::string_view input, std::string_view key, const Lexicon& lexicon);
// The plain rule: key as a whole word (up to three characters) or a word start.
bool MatchPlain(std::string_view text, std::string_view key);

// Whether a matched key lets the walk go on (its reply kept for later).
bool KeepsScanning(std::string_view key);

// ---- anchors for the dictionary's index

// Where in the input an anchor's bytes must stand:
//   WordStart  at the start of the input or after a space (4 to 8 bytes);
//   ExactWord  at a word start, followed by a space or the end (1 to 3 bytes);
//   Begins     opening the input (3 to 8 bytes);
//   Anywhere   anywhere (1 to 4 bytes);
//   Never      no input holds it; Always: every input does (no bytes).
// The values are part of the index's hash.
enum class AnchorPlace : unsigned char { WordStart = 1, ExactWord, Begins, Anywhere, Never, Always };

// An index keeps an anchor's bytes in one 64-bit word.
inline constexpr std::size_t kMostAnchorBytes = 8;

struct KeyAnchor {
    AnchorPlace place;
    std::string_view bytes;  // a piece of the key
};

// The anchor of a key: every input that the key matches holds it.
inline KeyAnchor AnchorOfKey(std::string_view key, KeyForm form);

// Every anchor an input holds, as probe(place, at, length): the anchor's
// bytes are input.substr(at, length). An input holds every anchor of every
// key that matches it, and the probes cover all of them; the same anchor may
// come more than once.
template <class Probe>
void ForEachInputAnchor(std::string_view input, Probe probe);

// ---- what the checker may conclude

enum class DeadKey : unsigned char {
    None,
    MarkerInQuestionWord,  // an "X" key with "jak": the input must begin with the "X"
    UpperCase,             // the input is lower-cased
    PolishLetter,          // the input is folded to plain letters
    BareMarker,            // "$" or "X" alone
};
// Why the key can never match a normalised input (None when it can).
DeadKey WhyNeverMatches(std::string_view key);

// The text every input that the key matches holds, when its form promises one.
std::optional<std::string_view> GuaranteedText(std::string_view key);

// The text every input that the key matches holds somewhere, whatever its
// form: its pattern. An "^" key holds it too: a word ending with it, or the
// plain rule's fallback on the last word, puts it in the input; only where
// it stands is left open, which is why GuaranteedText names none for it. An
// empty pattern promises nothing.
inline std::string_view HeldPattern(std::string_view key, KeyForm form);

// Whether every input that later matches, earlier matches too (false when
// that cannot be shown from the keys alone).
bool Covers(std::string_view earlier, std::string_view later);
// The same with both keys' forms worked out already.
bool Covers(std::string_view earlier, KeyForm earlierForm, std::string_view later, KeyForm laterForm);

// ---- inline: the index works these out at every look-up

inline std::string_view KeyPattern(std::string_view key, KeyForm form) {
    switch (form) {
    case KeyForm::Dollar:
    case KeyForm::X:
    case KeyForm::Ending:
    case KeyForm::Words:
        return key.substr(1);
    case KeyForm::QuestionWord:
    case KeyForm::Plain:
        break;
    }
    return key;
}

inline std::string_view HeldPattern(std::string_view key, KeyForm form) {
    // A word key's words may stand in any order and in any form.
    if (form == KeyForm::Words) return {};
    return KeyPattern(key, form);
}

inline KeyAnchor AnchorOfKey(std::string_view key, KeyForm form) {
    switch (form) {
    case KeyForm::Dollar:
    case KeyForm::X:
    case KeyForm::Ending: {
        const std::string_view pattern = KeyPattern(key, form);
        // "^" alone: every word ends with the empty text.
        if (pattern.empty()) return {form == KeyForm::Ending ? AnchorPlace::Always : AnchorPlace::Never, {}};
        return {AnchorPlace::Anywhere, pattern.substr(0, 4)};
    }
    case KeyForm::QuestionWord:
        return {AnchorPlace::Begins, key.substr(0, kMostAnchorBytes)};
    // Looked at for every input: its words have no one piece every match holds.
    case KeyForm::Words:
        return {AnchorPlace::Always, {}};
    case KeyForm::Plain:
        break;
    }
    if (key.size() <= 3) return {AnchorPlace::ExactWord, key};
    return {AnchorPlace::WordStart, key.substr(0, kMostAnchorBytes)};
}

// ---- the input's anchors

template <class Probe>
void ForEachInputAnchor(std::string_view input, Probe probe) {
    const std::size_t n = input.size();
    for (std::size_t p = 0; p < n; ++p) {
        if (p > 0 && input[p - 1] != ' ') continue;
        for (std::size_t length = 1; length <= 3 && p + length <= n; ++length) {
            if (p + length == n || input[p + length] == ' ') probe(AnchorPlace::ExactWord, p, length);
        }
        for (std::size_t length = 4; length <= kMostAnchorBytes && p + length <= n; ++length) {
            probe(AnchorPlace::WordStart, p, length);
        }
    }
    if (n >= 3) {
        for (std::size_t length = 3; length <= kMostAnchorBytes && length <= n; ++length) {
            probe(AnchorPlace::Begins, 0, length);
        }
    }
    for (std::size_t p = 0; p < n; ++p) {
        for (std::size_t length = 1; length <= 4 && p + length <= n; ++length) probe(AnchorPlace::Anywhere, p, length);
    }
    probe(AnchorPlace::Always, 0, 0);
}

}  // namespace velmor
