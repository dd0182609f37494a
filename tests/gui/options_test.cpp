// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "app/gui/gui_options.h"

namespace velmor::guitest {
namespace {

using gui::GuiOptions;

// Runs argument lists through the window program's command-line parsing and checks either the
// options they fill in or the error text they give. Parse builds the option specs from the very
// object it returns, so the parser's values land there, and it folds the later checks into one
// error string. The table test compares that result with options built by With, or looks for a
// fragment of the error. A closing loop checks that the English and Polish help texts name the
// options.
struct Parsed {
    GuiOptions options;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& args) {
    Parsed parsed;
    // The specs must be made from parsed.options before the parse: no later step copies values
    // from line into the options.
    const auto specs = gui::GuiOptionSpecs(parsed.options);
    const frontend::ParsedCommandLine line = frontend::ParseCommandLine(args, specs);
    parsed.error = line.error;
    // The first error wins: the parser's own, then a left-over operand, then the folder check.
    // {"--", "--user-data"} parses without error but leaves an operand, so it ends as "operand".
    if (parsed.error.empty() && !line.operands.empty()) parsed.error = "operand";
    if (parsed.error.empty()) parsed.error = frontend::CheckDataFolderChoice(parsed.options.data);
    return parsed;
}

GuiOptions With(std::optional<std::string> dataDir, bool userData, std::optional<std::uint64_t> seed) {
    GuiOptions o;
    o.data.dataDir = std::move(dataDir);
    o.data.userData = userData;
    o.seed = seed;
    return o;
}

TEST(GuiOptions, ParsesTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a part of the error text; empty for a good line
        GuiOptions expected;
    } cases[] = {
        {{}, "", {}},
        {{"--data-dir", "/x/y"}, "", With("/x/y", false, {})},
        {{"--data-dir=/x/y"}, "", With("/x/y", false, {})},
        {{"--user-data"}, "", With({}, true, {})},
        {{"--seed", "42"}, "", With({}, false, 42)},
        {{"--seed=7", "--user-data"}, "", With({}, true, 7)},
        {{"--seed", "1", "--"}, "", With({}, false, 1)},
        {{"--data-dir"}, "needs a value", {}},
        {{"--data-dir="}, "needs a folder", {}},
        {{"--seed", "-1"}, "non-negative integer", {}},
        {{"--seed", "12x"}, "non-negative integer", {}},
        {{"--frobnicate"}, "unknown option '--frobnicate'", {}},
        {{"-platform", "xcb"}, "unknown option '-platform'", {}},
        {{"extra"}, "operand", {}},
        {{"--", "--user-data"}, "operand", {}},
        {{"--user-data=1"}, "takes no value", {}},
        {{"--user-data", "--data-dir", "d"}, "cannot be used together", {}},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // For a bad line the options are not compared, so a case says nothing about what the
        // parser filled in before it failed.
        if (!c.error.empty()) {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << line << "-> " << parsed.error;
            continue;
        }
        EXPECT_EQ(parsed.error, "") << line;
        EXPECT_EQ(parsed.options.data.dataDir, c.expected.data.dataDir) << line;
        EXPECT_EQ(parsed.options.data.userData, c.expected.data.userData) << line;
        EXPECT_EQ(parsed.options.seed, c.expected.seed) << line;
    }
    for (const char* help : {gui::GuiProgram().help.english, gui::GuiProgram().help.polish})
        for (const char* option : {"--data-dir", "--user-data", "--seed", "--help", "--version"})
            EXPECT_NE(std::string(help).find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace velmor::guitest
