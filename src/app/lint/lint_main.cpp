// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// velmor-lint: checks knowledge folders; one line per finding.
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/our_texts.h"
#include "app/common/program.h"
#include "app/common/terminal_text.h"
#include "app/lint/knowledge_lint.h"
#include "knowledge/line_file.h"
#include "text/failure.h"

namespace {

// Each folder is handled on its own: a file is read whole, its encoding judged, and its lines go
// to the checker for that file unless it was saved as UTF-8. The findings of the three files
// gather in one list, printed only after all three have been read. The exit status comes from the
// total over all folders, except that a Failure ends the run at once with 2.
const velmor::frontend::Program kLint{"velmor-lint",
                                      {"usage: velmor-lint [--help] [--version] [--] DIR...\n"
                                       "\n"
                                       "Checks the knowledge files dict.ai, generate.ai and imiona.ai in each DIR and\n"
                                       "prints one line per finding: FILE:LINE: message. Exit status 0 when clean,\n"
                                       "1 with findings, 2 on a usage error or a file that cannot be read.\n",
                                       "użycie: velmor-lint [--help] [--version] [--] KATALOG...\n"
                                       "\n"
                                       "Sprawdza pliki wiedzy dict.ai, generate.ai i imiona.ai w każdym KATALOGU\n"
                                       "i wypisuje po wierszu na każde znalezisko: PLIK:WIERSZ: opis. Kod wyjścia 0,\n"
                                       "gdy wszystko w porządku, 1 przy znaleziskach, 2 przy błędnym wywołaniu lub\n"
                                       "pliku, którego nie da się przeczytać.\n"},
                                      false};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> folders;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The lambda holds folders by reference, so it judges what the parser has put there: with none
    // it gives the error text, otherwise an empty string. A status that comes back ends the
    // program before a file is read.
    if (auto status = velmor::frontend::ParseProgramCommandLine(kLint, {}, args, &folders, [&] {
            return folders.empty() ? velmor::frontend::Say({"no folder given", "nie podano katalogu"}) : std::string();
        }))
        return *status;
    using velmor::lint::Finding;
    std::size_t findings = 0;
    for (const std::string& folder : folders) {
        std::vector<Finding> all;
        try {
            auto add = [&](std::vector<Finding> more) { all.insert(all.end(), more.begin(), more.end()); };
            // A file in the wrong encoding is told once, in place of what
            // the other checks would make of its letters.
            const std::string inside = folder + "/";
            auto check = [&](const std::string& name, auto checkLines) {
                const std::string bytes = velmor::ReadWholeFile(inside + name);
                const std::optional<Finding> encoding = velmor::lint::CheckEncoding(name, bytes, folder);
                if (encoding) all.push_back(*encoding);
                // A dictionary with bare LF line ends is not UTF-8, so it gets its encoding
                // finding and still goes through the line checks.
                if (!velmor::lint::SavedAsUtf8(velmor::lint::HowSaved(bytes)))
                    add(checkLines(velmor::SplitLines(bytes)));
            };
            check("dict.ai", velmor::lint::CheckDictionary);
            check("generate.ai", velmor::lint::CheckGenerator);
            check("imiona.ai", velmor::lint::CheckNames);
        } catch (const velmor::Failure& e) {
            // What was already found in this folder is dropped, since printing comes after the try
            // block. Lines of earlier folders are already out, and later folders are not looked
            // at.
            velmor::frontend::ReportProgramError("velmor-lint", e.what());
            return 2;
        }
        for (const Finding& f : all) {
            // A finding quotes the file: on a terminal, its control
            // characters are shown, not obeyed.
            velmor::frontend::WriteShown(stdout, folder + "/" + f.file + ":" + std::to_string(f.line) + ": " +
                                                     f.message + "\n");
        }
        findings += all.size();
    }
    // The count is reduced to 0 or 1 because an exit status may keep only its low 8 bits: 256
    // findings returned as they are would read as 0.
    return findings == 0 ? 0 : 1;
}
