// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// MatchKey over any key and input: no crash, the forms agree with their
// plain definitions where those are simple to state, and an input that a key
// matches holds the key's anchor and its pattern's pieces (the dictionary's
// index and walk rely on both).
#include "fuzz/fuzz_support.h"
#include "knowledge/gram_filter.h"
#include "knowledge/key_form.h"
#include "text/polish_letters.h"

namespace {

// As the turn leaves an input: lower-cased, Polish letters folded.
bool Normalised(const std::string& input) {
    for (const char ch : input) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || velmor::FoldPolishLetter(c) != c) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    const auto parts = fuzz::Parts(data, size, '\n', 2);
    const std::string& key = parts[0];
    const std::string& input = parts[1];
    if (key.empty()) return 0;
    const bool matched = MatchKeyText(input, key);
    if (matched) {
        const KeyAnchor anchor = AnchorOfKey(key, KeyFormOf(key));
        bool held = false;
        ForEachInputAnchor(input, [&](AnchorPlace place, std::size_t at, std::size_t length) {
            held = held || (place == anchor.place && input.compare(at, length, anchor.bytes) == 0);
        });
        fuzz::Require(held);
        // The walk's piece test lets every such line through.
        const std::string_view pattern = HeldPattern(key, KeyFormOf(key));
        fuzz::Require(input.find(pattern) != std::string::npos);
        InputGrams grams;
        grams.Mark(input);
        fuzz::Require(grams.MayHold(SampleGrams(pattern)));
        // A key the checker calls dead meets no normalised input.
        if (Normalised(input)) fuzz::Require(WhyNeverMatches(key) == DeadKey::None);
    }
    switch (KeyFormOf(key)) {
    case KeyForm::Dollar:
    case KeyForm::X:
        fuzz::Require(matched == (key.size() > 1 && input.find(key.substr(1)) != std::string::npos));
        break;
    case KeyForm::QuestionWord:
        fuzz::Require(matched == (input.rfind(key, 0) == 0));
        break;
    case KeyForm::Plain:
        // A whole-word or word-start match always means the key occurs.
        if (matched) fuzz::Require(input.find(key) != std::string::npos);
        break;
    case KeyForm::Ending:
    case KeyForm::Words:  // fuzz_word_key
        break;
    }
    return 0;
}
