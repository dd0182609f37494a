#pragma once
// The dictionary: every line of "dict.ai" in file order (entries, markers,
// blank and other lines), with the keys that hold "?", the four section
// indexes, and a count of keys for IsKnownKey.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "language/mood.h"
#include "text/text.h"

namespace velmor {

inline constexpr std::string_view kGeneralMarker = "//Na koniec og\xF3lne";
inline constexpr std::string_view kCurseMarker = "//Przeklenstwa";
inline constexpr std::string_view kBotQuestionMarker = "//Pytania komputera";
inline constexpr std::string_view kLearnedMarker = "//Dodatkowo wyuczone";

// One line as read, with what the scan needs of it worked out once.
struct DictionaryLine {
    Text text;
    std::uint32_t keyLength = 0;  // 0: inert line (no "=", or "=" first)
    bool hasQuestionMark = false; // "?" anywhere in the line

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

    // Inserts line so that it lands at index; raises "List index out of
    // bounds (index)" when index lies outside 0 ... size.
    void Insert(long long index, Text line);
    // Appends text at the end of line index (its key stays as it was).
    void AppendToLine(std::size_t index, std::string_view text);

    bool IsKnownKey(std::string_view key) const;
    // Index of the first entry whose key equals key exactly; -1 when none.
    long long FindKey(std::string_view key) const;

private:
    std::vector<DictionaryLine> lines_;
    std::unordered_map<std::string, std::uint32_t> keyCounts_;
};

struct DictionaryFile {
    Dictionary dictionary;
    std::vector<Text> QuestionKeys;
    SectionIndexes sections;
};

DictionaryFile BuildDictionary(const std::vector<Text>& lines);
// Reads fileName (raising "Cannot open file fileName") and builds it.
DictionaryFile LoadDictionary(const std::string& fileName);

// The first line of the names file that occurs in input; the file is read
// afresh at every call (raising "Cannot open file fileName").
struct KnownName {
    bool found = false;
    Text name;
};
KnownName FindKnownName(std::string_view input, const std::string& fileName);

}  // namespace velmor
