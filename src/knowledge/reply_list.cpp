// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/reply_list.h"

namespace velmor {

int CountSeparators(std::string_view text, char ch) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ch) ++count;
    }
    return count == 0 ? 1 : count;
}

std::optional<std::string_view> ExtractAlternative(std::string_view list, long long index) {
    if (list.empty()) return std::nullopt;
    std::string_view rest = list;
    std::string_view alt;
    for (long long count = 0; count != index;) {
        ++count;
        if (rest.empty()) break;
        const std::size_t semicolon = rest.find(';');
        if (semicolon == std::string_view::npos) {
            alt = {};
            break;
        }
        alt = rest.substr(0, semicolon);
        rest = rest.substr(semicolon + 1);
    }
    return alt;
}

}  // namespace velmor
