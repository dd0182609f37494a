// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/program.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/common/our_texts.h"
#include "app/common/terminal_text.h"
#include "app/common/version_text.h"
#include "text/failure.h"

namespace velmor::frontend {
namespace {

// Said at the end of every program's help.
const HelpText kOptionForms{
    "\nOptions take their value as --opt VALUE or --opt=VALUE; -- ends the options.\n",
    "\nWartość opcji można podać jako --opcja WARTOŚĆ albo --opcja=WARTOŚĆ;\n-- kończy opcje.\n"};
// Used for programs whose takesValues is false, where the advice on --opt VALUE would mislead.
const HelpText kEndOfOptions{"\n-- ends the options.\n", "\n-- kończy opcje.\n"};

}  // namespace

// A returned number is the exit code to stop with: 2 for a wrong command line, 1 for help or
// version text that could not be written, 0 once it was. No number means carry on. The options
// come by value, so the two added here do not reach the caller's table.
std::optional<int> ParseProgramCommandLine(const Program& program, std::vector<OptionSpec> options,
                                           const std::vector<std::string>& args, std::vector<std::string>* operands,
                                           const std::function<std::string()>& check, const EnvironmentLookup& lookup) {
    const EnvironmentLookup environment = lookup ? lookup : [](const char* name) { return std::getenv(name); };
    bool help = false;
    bool version = false;
    options.push_back(Flag(
        "help", [&] { help = true; }, 'h'));
    options.push_back(Flag("version", [&] { version = true; }));
    ParsedCommandLine parsed = ParseCommandLine(args, options);
    // A null operands pointer means the program takes none, and the first one found is named in
    // the error.
    if (parsed.error.empty() && operands == nullptr && !parsed.operands.empty())
        parsed.error = Say(MessagesLanguage(environment), {"unexpected argument '{1}'", "nieoczekiwany argument '{1}'"},
                           {parsed.operands.front()});
    // Filled even when parsing failed, so callers look at the returned code first.
    if (operands != nullptr) *operands = std::move(parsed.operands);
    // Runs after operands is filled, so it can examine them, and is skipped for --help and
    // --version, which must work with an otherwise incomplete command line.
    if (parsed.error.empty() && !help && !version && check) parsed.error = check();
    const std::string helpText = std::string(ChooseHelp(program.help, environment)) +
                                 ChooseHelp(program.takesValues ? kOptionForms : kEndOfOptions, environment);
    // An error wins over --help: both together print to stderr and return 2.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.name.c_str(), parsed.error.c_str(), helpText.c_str());
        return 2;
    }
    if (help || version) {
        const std::string text = help ? helpText : VersionText(program.name, MessagesLanguage(environment));
        // Text that never reached its reader (a full disk, /dev/full) is a
        // failure, as in any tool; a reader that went away is none.
        errno = 0;
        // The flush matters because fputs may only fill a buffer, and a full disk shows up when
        // that is written out.
        if ((std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) && errno != EPIPE) {
            ReportProgramError(program.name, Say(MessagesLanguage(environment),
                                                 {"cannot write to standard output: {1}",
                                                  "nie można pisać na standardowe wyjście: {1}"},
                                                 {ErrorText(errno == 0 ? EIO : errno)}));
            return 1;
        }
        return 0;
    }
    return std::nullopt;
}

void ReportProgramError(const std::string& program, const std::string& text) {
    // The text may hold a file's name or a line of a knowledge file.
    WriteShown(stderr, program + ": " + text + "\n");
    std::fflush(stderr);
}

}  // namespace velmor::frontend
