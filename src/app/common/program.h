// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What every front end's main() does first: its command line, with --help,
// -h and --version added, usage errors reported the one way.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/common/command_line.h"
#include "app/common/help_language.h"

namespace velmor::frontend {

struct Program {
    std::string name;         // "velmor-console"
    HelpText help;            // the --help text, starting with the usage line; a note
                              // on the forms of option values follows it
    bool takesValues = true;  // false: the note says only that -- ends the options
};

// Parses args (without the program name) with options. --help prints the
// help on stdout, --version the version; a bad command line prints one
// line "name: error" and the help on stderr. Gives the exit status (0 or 2)
// when the program ends here, nullopt when it runs. Without operands to
// fill, an operand is an error. check, when given, tells what is wrong
// with the options taken together (empty when nothing).
std::optional<int> ParseProgramCommandLine(const Program& program, std::vector<OptionSpec> options,
                                           const std::vector<std::string>& args,
                                           std::vector<std::string>* operands = nullptr,
                                           const std::function<std::string()>& check = nullptr,
                                           const EnvironmentLookup& lookup = nullptr);

// One line "name: text" on stderr.
void ReportProgramError(const std::string& program, const std::string& text);

}  // namespace velmor::frontend
