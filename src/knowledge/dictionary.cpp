#include "knowledge/dictionary.h"

#include "knowledge/line_file.h"
#include "text/case_fold.h"
#include "text/failure.h"

namespace velmor {

DictionaryLine::DictionaryLine(Text line) : text(std::move(line)) {
    const std::size_t eq = text.find('=');
    keyLength = eq == Text::npos ? 0 : static_cast<std::uint32_t>(eq);
    hasQuestionMark = text.find('?') != Text::npos;
}

std::string_view DictionaryLine::ReplyList() const {
    return ReplyListOf(text);
}

Dictionary::Dictionary(const std::vector<Text>& lines) {
    lines_.reserve(lines.size());
    for (const Text& line : lines) {
        lines_.emplace_back(line);
        if (lines_.back().keyLength != 0) ++keyCounts_[std::string(lines_.back().Key())];
    }
}

std::vector<Text> Dictionary::Lines() const {
    std::vector<Text> out;
    out.reserve(lines_.size());
    for (const DictionaryLine& line : lines_) out.push_back(line.text);
    return out;
}

void Dictionary::Insert(long long index, Text line) {
    if (index < 0 || index > static_cast<long long>(lines_.size())) FailListIndex(index);
    DictionaryLine entry(std::move(line));
    if (entry.keyLength != 0) ++keyCounts_[std::string(entry.Key())];
    lines_.insert(lines_.begin() + index, std::move(entry));
}

void Dictionary::AppendToLine(std::size_t index, std::string_view text) {
    DictionaryLine& line = lines_.at(index);
    line.text += text;
    if (text.find('?') != std::string_view::npos) line.hasQuestionMark = true;
}

bool Dictionary::IsKnownKey(std::string_view key) const {
    if (key.empty()) return true;
    return keyCounts_.find(std::string(key)) != keyCounts_.end();
}

long long Dictionary::FindKey(std::string_view key) const {
    if (key.empty() || !IsKnownKey(key)) return -1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].keyLength != 0 && lines_[i].Key() == key) return static_cast<long long>(i);
    }
    return -1;
}

DictionaryFile BuildDictionary(const std::vector<Text>& lines) {
    DictionaryFile file;
    file.dictionary = Dictionary(lines);
    for (const Text& line : lines) {
        const std::string_view key = KeyOf(line);
        if (key.find('?') != std::string_view::npos) file.QuestionKeys.emplace_back(key);
    }
    auto find = [&](std::string_view marker) -> std::int32_t {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (EqualsIgnoreCase(lines[i], marker)) return static_cast<std::int32_t>(i);
        }
        return -1;
    };
    file.sections.GeneralSectionIndex = find(kGeneralMarker);
    file.sections.CurseSectionIndex = find(kCurseMarker);
    file.sections.BotQuestionSectionIndex = find(kBotQuestionMarker);
    file.sections.LearnedInsertIndex = find(kLearnedMarker) + 1;
    return file;
}

DictionaryFile LoadDictionary(const std::string& fileName) {
    return BuildDictionary(ReadLineFile(fileName));
}

KnownName FindKnownName(std::string_view input, const std::string& fileName) {
    for (Text& name : ReadLineFile(fileName)) {
        if (!name.empty() && input.find(name) != std::string_view::npos) return {true, std::move(name)};
    }
    return {};
}

}  // namespace velmor
