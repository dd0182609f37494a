// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/knowledge/dictionary_text.h"

#include <cstdio>

#include "app/common/our_texts.h"
#include "text/utf8.h"

namespace velmor::knowledge {
namespace {

// Turns dictionary lines into UTF-8 text and back. Export ends each line with LF; import cuts the
// text at its line breaks, converts each piece to Windows-1250 and gathers at most one problem per
// line, with its line and column. A single problem empties the converted lines, so a caller gets
// either the complete dictionary or the list of problems, never a part of the text that looks
// whole.
std::string CodePointName(char32_t cp) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    return name;
}

}  // namespace

std::string ExportText(const std::vector<Text>& lines) {
    std::string out;
    for (const Text& line : lines) {
        out += ToUtf8(line);
        out += '\n';
    }
    return out;
}

ImportedLines ImportText(std::string_view utf8) {
    ImportedLines imported;
    if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
    std::size_t number = 0;
    std::size_t at = 0;
    // Lines break at LF, CR LF or a lone CR, as the bot reads its files; a
    // break at the very end makes no empty last line.
    while (at < utf8.size()) {
        std::size_t end = utf8.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = utf8.size();
        const std::string_view line = utf8.substr(at, end - at);
        ++number;
        at = end;
        // CR LF has to count as one break: in "a\r\nb" end is 1 and at moves on to 3. In "a\n\nb"
        // the two LFs are stepped over one by one, which keeps the empty line between them.
        if (at < utf8.size()) at += (utf8[at] == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n') ? 2 : 1;

        const std::size_t nul = line.find('\0');
        const Windows1250Form form = ExactWindows1250(line.substr(0, nul));
        if (!form.complete) {
            imported.problems.push_back({number, form.column,
                                         form.illFormed
                                             ? frontend::Say({"not UTF-8 text", "to nie tekst w UTF-8"})
                                             : frontend::Say({"\"{1}\" ({2}) has no Windows-1250 form",
                                                              "\"{1}\" ({2}) nie ma postaci w Windows-1250"},
                                                             {Utf8Of(form.character), CodePointName(form.character)})});
        } else if (nul != std::string_view::npos) {
            // Windows-1250 has one byte per character, so the size of the converted part counts
            // characters: a NUL after "ab" is at column 3.
            imported.problems.push_back(
                {number, form.text.size() + 1,
                 frontend::Say({"a NUL byte would end the dictionary here", "bajt NUL zakończyłby tu słownik"})});
        }
        imported.lines.push_back(form.text);
    }
    if (!imported.problems.empty()) imported.lines.clear();
    return imported;
}

}  // namespace velmor::knowledge
