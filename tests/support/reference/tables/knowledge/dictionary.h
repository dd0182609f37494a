// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The straightforward dictionary the benchmarks measure ours against: the
// lines in a plain list, known keys found by scanning it. Same interface as
// the engine's dictionary; compiled only into the baseline engine.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/file_bytes.h"
#include "knowledge/key_form.h"
#include "knowledge/markers.h"
#include "knowledge/named_file.h"
#include "knowledge/word_key.h"
#include "language/mood.h"
#include "text/text.h"

namespace velmor {

struct DictionaryLine {
    Text text;
    std::uint32_t keyLength = 0;
    bool hasQuestionMark = false;
    KeyForm form = KeyForm::Plain;  // KeyFormOf(Key())

    explicit DictionaryLine(Text line);
    std::string_view Key() const { return std::string_view(text).substr(0, keyLength); }
    std::string_view ReplyList() const;
};

class Dictionary {
public:
    Dictionary() = default;
    explicit Dictionary(const std::vector<Text>& lines);

    std::size_t size() const { return lines_.size(); }
    const DictionaryLine& operator[](std::size_t i) const { return lines_[i]; }
    std::vector<Text> Lines() const;

    std::string Join() const;
    void AppendLine(std::string& out, std::size_t i) const;

    void Insert(long long index, Text line);
    void AppendToLine(std::size_t index, std::string_view text);
    void Replace(std::size_t index, Text line);
    void Remove(std::size_t index);
    // Splits a whole file's bytes into its lines.
    void AdoptFile(FileBytes bytes);
    // Scans need no index.
    void BuildIndexes() const {}
    bool Indexed() const { return true; }

    bool IsKnownKey(std::string_view key) const;
    long long FindKey(std::string_view key) const;
    // The sets and forms the lines define, read at construction.
    const Lexicon& Words() const { return lexicon_; }

private:
    std::vector<DictionaryLine> lines_;
    Lexicon lexicon_;
};

struct DictionaryFile {
    Dictionary dictionary;
    std::vector<Text> QuestionKeys;
    SectionIndexes sections;
};

DictionaryFile BuildDictionary(const std::vector<Text>& lines);
DictionaryFile LoadDictionary(const NamedFile& file);
DictionaryFile BuildDictionaryText(FileBytes bytes);
void SaveDictionary(const NamedFile& file, const Dictionary& dictionary);

struct KnownName {
    bool found = false;
    Text name;
};
KnownName FindKnownName(std::string_view input, const NamedFile& file);

}  // namespace velmor
