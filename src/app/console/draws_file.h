// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The --draws file: whitespace-separated non-negative decimal integers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmor::console {

// The draws, or nullopt with error set to a one-line reason.
std::optional<std::vector<std::uint64_t>> ReadDraws(const std::string& path, std::string& error);

}  // namespace velmor::console
