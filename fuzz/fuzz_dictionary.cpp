// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The dictionary loader over any bytes: indexes in range, every entry's key known.
#include "fuzz/fuzz_support.h"
#include "knowledge/dictionary.h"
#include "knowledge/line_file.h"

// Builds a dictionary from the input's lines and checks it against those same lines, entry i
// against line i, then inserts one more line to see that look-ups follow a change.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    const std::vector<Text> lines = SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    DictionaryFile file = BuildDictionary(lines);
    const auto n = static_cast<std::int32_t>(lines.size());
    for (std::int32_t index :
         {file.sections.GeneralSectionIndex, file.sections.CurseSectionIndex, file.sections.BotQuestionSectionIndex}) {
        // -1 is allowed beside real line numbers; with no lines at all it is the one value that
        // passes.
        fuzz::Require(index >= -1 && index < n);
    }
    // Unlike the sections, this may equal n, which inserts after the last line.
    fuzz::Require(file.sections.LearnedInsertIndex >= 0 && file.sections.LearnedInsertIndex <= n);
    std::size_t questions = 0;
    for (std::size_t i = 0; i < file.dictionary.size(); ++i) {
        const std::string_view key = file.dictionary[i].Key();
        fuzz::Require(key == KeyOf(lines[i]));
        if (!key.empty()) fuzz::Require(file.dictionary.IsKnownKey(key));
        if (key.find('?') != std::string_view::npos) ++questions;
    }
    // Repeated keys with a "?" count each time.
    fuzz::Require(questions == file.QuestionKeys.size());
    file.dictionary.Insert(file.sections.LearnedInsertIndex, "nowy klucz=");
    fuzz::Require(file.dictionary.IsKnownKey("nowy klucz"));
    return 0;
}
