// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/match_key.h"

#include "text/text.h"

namespace velmor {

// Decides whether a dictionary key applies to an input line. KeyFormOf reads the rule from the
// key, and MatchKeyForm carries it out, handing plain keys to MatchPlain and endings to
// MatchEnding. MatchKey and MatchKeyText are entries for callers that hold a whole line or have
// not worked out the form.
KeyForm KeyFormOf(std::string_view key) {
    if (!key.empty() && key.front() == '$') return KeyForm::Dollar;
    // The order of these tests is the precedence: "$jak" is Dollar, but "^jak" is QuestionWord.
    if (key.find("jak") != std::string_view::npos) return KeyForm::QuestionWord;
    if (!key.empty() && key.front() == 'X') return KeyForm::X;
    if (!key.empty() && key.front() == '^') return KeyForm::Ending;
    return KeyForm::Plain;
}

bool MatchPlain(std::string_view text, std::string_view key) {
    if (key.size() <= 3) {
        if (text == key) return true;
        const std::size_t k = key.size();
        if (text.size() > k && text[k] == ' ' && BeginsWith(text, key)) return true;
        // The size test keeps the index from wrapping: with key "ty" and text "a ty", the
        // character looked at is number 1, the space.
        if (text.size() > k && text[text.size() - k - 1] == ' ' && EndsWith(text, key)) return true;
        // " key " anywhere.
        for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
            if (at > 0 && text[at - 1] == ' ' && at + k < text.size() && text[at + k] == ' ') return true;
        }
        return false;
    }
    if (BeginsWith(text, key)) return true;
    for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        // Only the start of a word counts: "lubi" is found in "nie lubie" but not in "polubi".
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
    // This adds something only for endings of four or more characters, which may also begin the
    // last word: "lubi" matches "ja lubie" here. A shorter one would have to equal the word, which
    // the loop has already caught.
    const std::size_t lastSpace = input.rfind(' ');
    const std::string_view lastWord = lastSpace == std::string_view::npos ? input : input.substr(lastSpace + 1);
    return MatchPlain(lastWord, ending);
}

}  // namespace

bool MatchKeyText(std::string_view input, std::string_view key) {
    return MatchKeyForm(input, key, KeyFormOf(key));
}

bool MatchKeyForm(std::string_view input, std::string_view key, KeyForm form) {
    switch (form) {
        case KeyForm::Dollar:
        case KeyForm::X: {
            const std::string_view pattern = key.substr(1);
            // A marker with nothing after it must match nothing, whereas find would report an
            // empty pattern in every input.
            return !pattern.empty() && input.find(pattern) != std::string_view::npos;
        }
        case KeyForm::QuestionWord:
            return BeginsWith(input, key);
        case KeyForm::Ending:
            return MatchEnding(input, key.substr(1));
        case KeyForm::Plain:
            return MatchPlain(input, key);
    }
    return false;
}

bool MatchKey(std::string_view input, std::string_view line) {
    return MatchKeyText(input, KeyOf(line));
}

}  // namespace velmor
