// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/learned_text.h"

#include "knowledge/key_form.h"
#include "knowledge/word_key.h"

namespace velmor {

Text LearnedKeyForm(std::string_view text) { return FoldWord(text); }

bool MayInsertKey(const Dictionary& dictionary, long long index, std::string_view key) {
    if (index < 0 || static_cast<std::size_t>(index) > dictionary.size()) return true;
    // The first "=" would end the key, and a key that cannot match is dead weight.
    if (key.empty() || key.find('=') != std::string_view::npos || WhyNeverMatches(key) != DeadKey::None) {
        return false;
    }
    // A line beginning with "&" is a word key, a set or a forms line: the
    // dictionary's author writes those, the user's words never become one.
    const KeyForm form = KeyFormOf(key);
    if (form == KeyForm::Words) return false;
    const bool stops = !KeepsScanning(key);
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
        const DictionaryLine& line = dictionary[i];
        const std::string_view other = line.Key();
        if (other.empty()) continue;
        // The cheap test first: most keys neither take nor are taken by it.
        const bool kills = i < static_cast<std::size_t>(index)
                               ? Covers(other, line.form, key, form) && !KeepsScanning(other)
                               : stops && Covers(key, form, other, line.form);
        // A key that can never match takes nothing.
        if (kills && WhyNeverMatches(other) == DeadKey::None) return false;
    }
    return true;
}

bool MayLearnReply(std::string_view text) {
    const std::size_t open = text.find('{');
    return open == std::string_view::npos || text.find('}', open) == std::string_view::npos;
}

}  // namespace velmor
