// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The command line of velmor-console.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/command_line.h"
#include "app/common/data_folder.h"
#include "app/common/program.h"

namespace velmor::console {

struct Options {
    frontend::DataFolderChoice data;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> drawsFile;
    std::optional<std::string> agentLog;
    bool noWait = false;
    bool learn = true;
    bool randomQuestions = true;
    bool chainStepping = true;
    bool noSwearing = false;  // the window's "Bez przekleństw"
    bool journal = true;
};

// The options, each filling its part of options.
std::vector<frontend::OptionSpec> OptionSpecs(Options& options);
const frontend::Program& ConsoleProgram();

}  // namespace velmor::console
