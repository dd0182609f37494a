// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/reply_list.h"

#include "knowledge/byte_scan.h"

namespace velmor {

// Counts separators in a reply list and cuts single alternatives out of it. The cuts are views
// into the list, so they last only as long as its bytes.
int CountSeparators(std::string_view text, char ch) {
    if (text.size() < 2) return 1;
    const std::size_t count = CountByte(text.substr(0, text.size() - 1), ch);
    return count == 0 ? 1 : static_cast<int>(count);
}

std::optional<std::string_view> ExtractAlternative(std::string_view list, long long index) {
    if (list.empty()) return std::nullopt;
    if (index == 0) return std::string_view{};
    if (index > 0) {
        const auto n = static_cast<std::size_t>(index);
        std::size_t start = 0;
        if (n > 1) {
            const std::size_t before = NthByte(list, ';', n - 1);
            // For "a;b;c;" and index 2 the first ";" is at 1, so start is 2, end 3 and the result
            // "b".
            start = before == std::string_view::npos ? list.size() : before + 1;
        }
        const std::size_t end = start < list.size() ? list.find(';', start) : std::string_view::npos;
        if (end != std::string_view::npos) return list.substr(start, end - start);
    }
    // Past the last alternative: that one again, or nothing when a tail
    // follows it.
    if (list.back() != ';') return std::string_view{};
    // The search skips the closing ";": in "a;b;c;" it finds the one at 3, giving "c". Negative
    // indexes end here too.
    const std::size_t before = list.size() >= 2 ? list.rfind(';', list.size() - 2) : std::string_view::npos;
    const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    return list.substr(start, list.size() - 1 - start);
}

}  // namespace velmor
