// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Value parsers for the option tables, shared so that --seed and the
// folders read alike in every program.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/common/command_line.h"
#include "app/common/data_folder.h"

namespace velmor::frontend {

using ValueApply = std::function<std::string(const std::string&)>;

// A non-negative decimal integer that fits 64 bits.
ValueApply SeedInto(std::optional<std::uint64_t>& seed);
// Any text, the empty one too.
ValueApply TextInto(std::optional<std::string>& text);
// A folder: the empty text is refused.
ValueApply FolderInto(std::optional<std::string>& folder, const std::string& option);

// The options both front ends take alike: --data-dir, --user-data, --seed
// and --no-journal.
std::vector<OptionSpec> SharedOptionSpecs(DataFolderChoice& data, std::optional<std::uint64_t>& seed, bool& journal);

}  // namespace velmor::frontend
