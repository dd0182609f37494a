// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The command line of velmor, the window.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/common/command_line.h"
#include "app/common/data_folder.h"
#include "app/common/program.h"

namespace velmor::gui {

struct GuiOptions {
    frontend::DataFolderChoice data;
    std::optional<std::uint64_t> seed;
    bool journal = true;
};

// The options, each filling its part of options.
std::vector<frontend::OptionSpec> GuiOptionSpecs(GuiOptions& options);
const frontend::Program& GuiProgram();

}  // namespace velmor::gui
