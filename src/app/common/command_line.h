// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The one command-line parser of velmor, velmor-console and velmor-lint.
// Long options as "--name value" or "--name=value", "-h" for help, "--"
// ends the options; everything else is an operand.
#include <functional>
#include <string>
#include <vector>

namespace velmor::frontend {

struct OptionSpec {
    std::string name;  // without the leading "--"
    bool takesValue = false;
    // Takes the value ("" for an option without one); gives an error text,
    // empty when the value is good.
    std::function<std::string(const std::string& value)> apply;
    char shortName = 0;  // 'h' for "-h"; 0 for none
};

struct ParsedCommandLine {
    std::vector<std::string> operands;
    std::string error;  // empty when the command line is good
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

// Helpers for the option tables.
OptionSpec Flag(std::string name, std::function<void()> set, char shortName = 0);
OptionSpec Valued(std::string name, std::function<std::string(const std::string&)> apply);

}  // namespace velmor::frontend
