#include "knowledge/generator_table.h"

#include <algorithm>
#include <charconv>

#include "knowledge/line_file.h"
#include "text/case_fold.h"

namespace velmor {

void GeneratorTable::Append(Text key, Text value) {
    const auto index = static_cast<std::uint32_t>(keys_.size());
    byFoldedKey_.try_emplace(FoldCaseText(key), index);
    if (key.size() >= 3) byPrefix_[key.substr(0, 3)].push_back(index);
    if (key.find(' ') != Text::npos) spaced_.push_back(index);
    keys_.push_back(std::move(key));
    values_.push_back(std::move(value));
}

long long GeneratorTable::Find(std::string_view key) const {
    const auto found = byFoldedKey_.find(FoldCaseText(key));
    return found == byFoldedKey_.end() ? -1 : static_cast<long long>(found->second);
}

const std::vector<std::uint32_t>& GeneratorTable::WithPrefix(std::string_view prefix3) const {
    static const std::vector<std::uint32_t> kNone;
    const auto found = byPrefix_.find(std::string(prefix3));
    return found == byPrefix_.end() ? kNone : found->second;
}

long long GeneratorTable::FirstSpacedFrom(long long from) const {
    if (from < 0) from = 0;
    const auto it = std::lower_bound(spaced_.begin(), spaced_.end(), static_cast<std::uint64_t>(from),
                                     [](std::uint32_t a, std::uint64_t b) { return a < b; });
    return it == spaced_.end() ? -1 : static_cast<long long>(*it);
}

bool HoldsKeyNumber(std::string_view successors, std::uint64_t number) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    while (true) {
        const std::size_t semicolon = successors.find(';');
        if (semicolon == std::string_view::npos) return false;
        if (successors.substr(0, semicolon) == text) return true;
        successors.remove_prefix(semicolon + 1);
    }
}

namespace {

// Rewrites each ";"-terminated decimal piece through newNumber; pieces that
// are not numbers, and an unterminated tail, are kept as written.
Text Renumber(std::string_view successors, const std::vector<long long>& newNumber) {
    Text out;
    while (true) {
        const std::size_t semicolon = successors.find(';');
        if (semicolon == std::string_view::npos) {
            out += successors;
            return out;
        }
        const std::string_view piece = successors.substr(0, semicolon);
        std::uint64_t number = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        const bool decimal = !piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size();
        if (decimal && number >= 1 && number <= newNumber.size()) {
            const long long mapped = newNumber[number - 1];
            if (mapped > 0) {
                out += std::to_string(mapped);
                out += ';';
            }
        } else {
            out += piece;
            out += ';';
        }
        successors.remove_prefix(semicolon + 1);
    }
}

}  // namespace

GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines) {
    GeneratorTable table;
    std::vector<long long> newNumber(lines.size(), 0);  // line i -> key number, 0 when skipped
    bool skipped = false;
    std::vector<std::size_t> accepted;
    accepted.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view key = KeyOf(lines[i]);
        if (key.empty()) {
            skipped = true;
            continue;
        }
        accepted.push_back(i);
        newNumber[i] = static_cast<long long>(accepted.size());
    }
    for (std::size_t i : accepted) {
        const std::string_view line = lines[i];
        const std::string_view key = KeyOf(line);
        const std::string_view successors = ReplyListOf(line);
        const auto index = static_cast<std::uint32_t>(table.size());
        table.Append(Text(key), skipped ? Renumber(successors, newNumber) : Text(successors));
        if (key.find(' ') != std::string_view::npos) table.MarkStart(index);
    }
    return table;
}

GeneratorTable LoadGeneratorTable(const std::string& fileName) {
    return SplitGeneratorLines(ReadLineFile(fileName));
}

std::vector<Text> BuildGeneratorLines(const GeneratorTable& table) {
    std::vector<Text> lines;
    lines.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        Text line = table.Key(i);
        std::replace(line.begin(), line.end(), '=', '-');
        line += '=';
        line += table.Value(i);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace velmor
