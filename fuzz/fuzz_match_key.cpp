// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// MatchKey over any key and input: no crash, and the forms agree with their
// plain definitions where those are simple to state.
#include "fuzz/fuzz_support.h"
#include "knowledge/key_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    const auto parts = fuzz::Parts(data, size, '\n', 2);
    const std::string& key = parts[0];
    const std::string& input = parts[1];
    if (key.empty()) return 0;
    const bool matched = MatchKeyText(input, key);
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
            break;
    }
    return 0;
}
