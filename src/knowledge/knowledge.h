// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Everything the bot knows while it runs: the dictionary with its question
// keys and section indexes, and the word chain. Changes that must survive a
// kill go through the operations below (or LearnWordChain), which tell the
// journal, when there is one, of each change made.
#include <filesystem>
#include <vector>

#include "knowledge/dictionary.h"
#include "knowledge/generator_table.h"
#include "knowledge/knowledge_journal.h"
#include "knowledge/named_file.h"
#include "knowledge/section_indexes.h"

namespace velmor {

struct Knowledge {
    Dictionary dictionary;
    std::vector<Text> QuestionKeys;
    SectionIndexes sections;
    GeneratorTable generator;
    KnowledgeJournal* journal = nullptr;  // told of every change; none when null
    // Where its files are read from and saved to ("" for the current folder).
    std::filesystem::path folder;
    NamedFile File(std::string name) const { return NamedFile(folder, std::move(name)); }

    // Dictionary::Insert (raising "List index out of bounds (index)").
    void InsertLine(long long index, Text line);
    void AppendToLine(std::size_t index, std::string_view text);
    // Replacing and removing lines: for edits of what was learned. Both
    // raise "List index out of bounds (index)" for a line that is not there.
    void ReplaceLine(std::size_t index, Text line);
    void RemoveLine(std::size_t index);

    // The dictionary's look-up indexes, which its load leaves to the first
    // look-up (the word chain's are built as it loads). Nothing else may use
    // the knowledge until it returns.
    void BuildIndexes() const;
};

}  // namespace velmor
