// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The straightforward word-chain table the benchmarks measure ours against:
// plain lists of keys and successor lists, and every look-up a scan in list
// order, exactly as the behaviour is described. Same interface as the
// engine's table; compiled only into the baseline engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/file_bytes.h"
#include "knowledge/named_file.h"
#include "text/text.h"

namespace velmor {

class GeneratorTable {
public:
    std::size_t size() const { return keys_.size(); }
    const Text& Key(std::size_t i) const { return keys_[i]; }
    const Text& Value(std::size_t i) const { return values_[i]; }
    std::size_t ValueSize(std::size_t i) const { return values_[i].size(); }
    bool ValueEmpty(std::size_t i) const { return values_[i].empty(); }
    const std::vector<Text>& GeneratorKeys() const { return keys_; }
    const std::vector<Text>& GeneratorValues() const { return values_; }
    const std::vector<std::uint32_t>& GeneratorStarts() const { return starts_; }

    void Append(std::string_view key, std::string_view value);
    void AppendToValue(std::size_t i, std::string_view text) { values_[i] += text; }
    void MarkStart(std::uint32_t index) { starts_.push_back(index); }
    // Splits a whole file's bytes as SplitGeneratorText does.
    void AdoptFile(FileBytes bytes);
    // Scans need no index.
    void BuildIndexes() const {}
    bool Indexed() const { return true; }
    // Line i as the save writes it, CR LF included.
    void AppendLine(std::string& out, std::size_t i) const;

    // Scans every key, comparing ignoring letter case.
    long long Find(std::string_view key) const;
    // Scans every key for the three bytes.
    std::vector<std::uint32_t> WithPrefix(std::string_view prefix3) const;
    // Scans from `from` on.
    long long FirstSpacedFrom(long long from) const;
    // Scans the list's pieces.
    bool HoldsSuccessor(std::size_t i, std::uint64_t number) const;
    void AddSuccessor(std::size_t i, std::uint64_t number);
    // Walk the list.
    int SuccessorSeparators(std::size_t i) const;
    std::optional<std::string_view> SuccessorAlternative(std::size_t i, long long index) const;

private:
    std::vector<Text> keys_;
    std::vector<Text> values_;
    std::vector<std::uint32_t> starts_;
};

GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines);
GeneratorTable LoadGeneratorTable(const NamedFile& file);
std::vector<Text> BuildGeneratorLines(const GeneratorTable& table);
GeneratorTable SplitGeneratorText(std::string bytes);
void SaveGeneratorTable(const NamedFile& file, const GeneratorTable& table);
std::string JoinGeneratorText(const GeneratorTable& table);

}  // namespace velmor
