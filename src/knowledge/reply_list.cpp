// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/reply_list.h"

#include <algorithm>

namespace velmor {

int CountSeparators(std::string_view text, char ch) {
    if (text.size() < 2) return 1;
    const auto count = std::count(text.begin(), text.end() - 1, ch);
    return count == 0 ? 1 : static_cast<int>(count);
}

std::optional<std::string_view> ExtractAlternative(std::string_view list, long long index) {
    if (list.empty()) return std::nullopt;
    if (index == 0) return std::string_view{};
    if (index > 0) {
        // The index-th piece: after the (index - 1)-th ";", up to the next.
        std::size_t start = 0;
        for (long long k = 1; k < index && start < list.size(); ++k) {
            const std::size_t semicolon = list.find(';', start);
            start = semicolon == std::string_view::npos ? list.size() : semicolon + 1;
        }
        const std::size_t end = start < list.size() ? list.find(';', start) : std::string_view::npos;
        if (end != std::string_view::npos) return list.substr(start, end - start);
    }
    // Past the last alternative: that one again, or nothing when a tail
    // follows it.
    if (list.back() != ';') return std::string_view{};
    const std::size_t before = list.size() >= 2 ? list.rfind(';', list.size() - 2) : std::string_view::npos;
    const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    return list.substr(start, list.size() - 1 - start);
}

}  // namespace velmor
