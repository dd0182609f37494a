// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Shared helpers of the fuzz targets: pieces of the input, and a check that
// stops the run loudly (a fuzzer counts a trap as a crash).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::fuzz {

inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// Splits the input at its first bytes equal to separator, at most parts - 1 times.
inline std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size, char separator, std::size_t parts) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> out;
    while (out.size() + 1 < parts) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) break;
        out.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    out.emplace_back(text);
    while (out.size() < parts) out.emplace_back();
    return out;
}

}  // namespace velmor::fuzz
