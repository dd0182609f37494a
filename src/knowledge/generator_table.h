#pragma once
// The word-chain table: keys, their successor lists ("5;12;7;", key numbers
// 1-based) and the start keys (keys with a space). Look-ups by text ignore
// letter case; the prefix and start-key look-ups are indexed and give exactly
// what a scan in list order gives.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/text.h"

namespace velmor {

class GeneratorTable {
public:
    std::size_t size() const { return keys_.size(); }
    const Text& Key(std::size_t i) const { return keys_[i]; }
    const Text& Value(std::size_t i) const { return values_[i]; }
    const std::vector<Text>& GeneratorKeys() const { return keys_; }
    const std::vector<Text>& GeneratorValues() const { return values_; }
    // Indexes of the start keys found at load; learning does not extend it.
    const std::vector<std::uint32_t>& GeneratorStarts() const { return starts_; }

    void Append(Text key, Text value);
    void AppendToValue(std::size_t i, std::string_view text) { values_[i] += text; }
    void MarkStart(std::uint32_t index) { starts_.push_back(index); }

    // First index whose key equals key ignoring letter case; -1 when none.
    long long Find(std::string_view key) const;
    // Indexes of the keys that begin with these exact three bytes, in order.
    const std::vector<std::uint32_t>& WithPrefix(std::string_view prefix3) const;
    // First index >= from whose key contains a space; -1 when none.
    long long FirstSpacedFrom(long long from) const;

private:
    std::vector<Text> keys_;
    std::vector<Text> values_;
    std::vector<std::uint32_t> starts_;
    std::unordered_map<std::string, std::uint32_t> byFoldedKey_;
    std::unordered_map<std::string, std::vector<std::uint32_t>> byPrefix_;
    std::vector<std::uint32_t> spaced_;
};

// Splits the lines of "generate.ai" into the table. Key numbers in the file
// are positions, so when a line is skipped (blank, no "=", "=" first) the
// numbers are renumbered so each still names the key it meant; a number that
// named a skipped line is dropped. A file without skipped lines loads as is.
GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines);
GeneratorTable LoadGeneratorTable(const std::string& fileName);

// The lines to save, built in a list of their own. A key holding "=" would be
// cut short at the next load (and one that begins with "=" skipped), so each
// "=" of a key is written as "-": every line loads back as one key, in place.
std::vector<Text> BuildGeneratorLines(const GeneratorTable& table);

// Whether a successor list holds number: one of its ";"-terminated pieces is
// exactly its decimal text.
bool HoldsKeyNumber(std::string_view successors, std::uint64_t number);

}  // namespace velmor
