#include "app/lint/knowledge_lint.h"

#include <array>
#include <optional>
#include <unordered_map>

#include "knowledge/dictionary.h"
#include "language/match_key.h"
#include "language/pronouns.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace velmor::lint {
namespace {

bool IsPolishLetter(unsigned char c) { return FoldPolishLetter(c) != c; }

std::string Quote(std::string_view text) { return "\"" + ToUtf8(text) + "\""; }

// Why a key can never meet a normalised input, or empty when it can.
std::string NeverMatches(std::string_view key) {
    const KeyForm form = KeyFormOf(key);
    if (form == KeyForm::QuestionWord && key.front() == 'X') return "an X key with \"jak\" must begin the line, X included";
    const std::size_t from = (form == KeyForm::X) ? 1 : 0;
    for (std::size_t i = from; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c >= 'A' && c <= 'Z') return "upper-case letters never match (the input is lower-cased)";
        if (IsPolishLetter(c)) return "Polish letters never match (the input is folded to plain letters)";
    }
    if ((form == KeyForm::Dollar || form == KeyForm::X) && key.size() == 1) return "a bare marker matches nothing";
    return {};
}

// The text a match of this key guarantees the input to contain, when the
// key's form gives such a guarantee.
bool GuaranteedText(std::string_view key, std::string_view& text) {
    switch (KeyFormOf(key)) {
        case KeyForm::Dollar:
        case KeyForm::X: text = key.substr(1); return true;
        case KeyForm::QuestionWord:
        case KeyForm::Plain: text = key; return true;
        case KeyForm::Ending: return false;
    }
    return false;
}

// Whether every input that matches later also matches earlier (a key without
// "$" ends the scan, so later is then never reached).
bool Shadows(std::string_view earlier, std::string_view later) {
    if (earlier == later) return true;
    const KeyForm e = KeyFormOf(earlier);
    const KeyForm l = KeyFormOf(later);
    std::string_view laterText;
    if (!GuaranteedText(later, laterText)) return false;
    if (e == KeyForm::X) return earlier.size() > 1 && laterText.find(earlier.substr(1)) != std::string_view::npos;
    if (e == KeyForm::QuestionWord) return l == KeyForm::QuestionWord && BeginsWith(later, earlier);
    if (e == KeyForm::Plain && l == KeyForm::Plain) {
        if (earlier.size() >= 4) return later.size() >= 4 && BeginsWith(later, earlier);
        const std::string word(earlier);
        return BeginsWith(later, word + " ") || later.find(" " + word + " ") != std::string_view::npos;
    }
    return false;
}

void CheckReplies(std::string_view list, std::size_t line, std::vector<Finding>& out) {
    const std::size_t lastSemicolon = list.rfind(';');
    const std::string_view tail = lastSemicolon == std::string_view::npos ? list : list.substr(lastSemicolon + 1);
    if (!tail.empty()) out.push_back({"dict.ai", line, "reply list ends in an unterminated tail " + Quote(tail)});
    static constexpr std::array<std::string_view, 3> kKnown = {"{im}", "{im_u}", "{sam}"};
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view alternative = list.substr(start, end - start);
        bool first = true;
        for (std::size_t open = alternative.find('{'); open != std::string_view::npos;
             open = alternative.find('{', open + 1)) {
            const std::size_t close = alternative.find('}', open);
            if (close == std::string_view::npos) break;
            const std::string_view tag = alternative.substr(open, close - open + 1);
            bool known = false;
            for (std::string_view k : kKnown) known = known || tag == k;
            if (!known) {
                out.push_back({"dict.ai", line, "unknown placeholder " + Quote(tag)});
            } else if (!first) {
                out.push_back({"dict.ai", line, "only the first placeholder of a reply is filled in: " + Quote(tag)});
            }
            first = false;
        }
        start = end + 1;
    }
}

}  // namespace

std::vector<Finding> CheckDictionary(const std::vector<Text>& lines) {
    std::vector<Finding> out;
    for (std::string_view marker : {kLearnedMarker, kCurseMarker, kBotQuestionMarker, kGeneralMarker}) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (EqualsIgnoreCase(lines[i], marker)) at.push_back(i + 1);
        }
        if (at.empty()) out.push_back({"dict.ai", 0, "marker line " + Quote(marker) + " is missing"});
        for (std::size_t k = 1; k < at.size(); ++k) {
            out.push_back({"dict.ai", at[k], "marker line " + Quote(marker) + " repeats line " + std::to_string(at[0])});
        }
    }

    struct Earlier {
        std::string_view key;
        std::size_t line;
    };
    std::vector<Earlier> stoppers;  // keys without "$": they end the scan
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view key = KeyOf(lines[i]);
        if (key.empty()) continue;
        const std::size_t line = i + 1;
        if (const std::string why = NeverMatches(key); !why.empty()) {
            out.push_back({"dict.ai", line, "key " + Quote(key) + " can never match: " + why});
        } else {
            for (const Earlier& e : stoppers) {
                if (Shadows(e.key, key)) {
                    out.push_back({"dict.ai", line,
                                   "key " + Quote(key) + " is always taken first by " + Quote(e.key) + " on line " +
                                       std::to_string(e.line)});
                    break;
                }
            }
        }
        CheckReplies(ReplyListOf(lines[i]), line, out);
        if (key.find('$') == std::string_view::npos && NeverMatches(key).empty()) stoppers.push_back({key, line});
    }
    return out;
}

std::vector<Finding> CheckGenerator(const std::vector<Text>& lines) {
    std::vector<Finding> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (KeyOf(lines[i]).empty()) {
            out.push_back({"generate.ai", i + 1, "line has no key and is skipped at load"});
            continue;
        }
        std::string_view successors = ReplyListOf(lines[i]);
        while (!successors.empty()) {
            const std::size_t semicolon = successors.find(';');
            const std::string_view piece = successors.substr(0, semicolon);
            if (semicolon == std::string_view::npos) {
                out.push_back({"generate.ai", i + 1, "successor list ends in an unterminated " + Quote(piece)});
                break;
            }
            const std::optional<std::uint64_t> number = ParseDecimal(piece);
            if (!number) {
                out.push_back({"generate.ai", i + 1, "successor " + Quote(piece) + " is not a key number"});
            } else if (*number < 1 || *number > lines.size()) {
                out.push_back({"generate.ai", i + 1,
                               "successor " + std::string(piece) + " is out of range 1 ... " +
                                   std::to_string(lines.size())});
            }
            successors.remove_prefix(semicolon + 1);
        }
    }
    return out;
}

std::vector<Finding> CheckNames(const std::vector<Text>& lines) {
    std::vector<Finding> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Text& name = lines[i];
        if (name.empty()) continue;
        Text normal = name;
        LowerAscii(normal);
        FoldPolishText(normal);
        if (normal != name) {
            out.push_back({"imiona.ai", i + 1, "name " + Quote(name) + " is never found: write it as " + Quote(normal)});
            continue;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (!lines[j].empty() && name.find(lines[j]) != Text::npos) {
                out.push_back({"imiona.ai", i + 1,
                               "name " + Quote(name) + " is never found: " + Quote(lines[j]) + " on line " +
                                   std::to_string(j + 1) + " is found in it first"});
                break;
            }
        }
    }
    return out;
}

}  // namespace velmor::lint
