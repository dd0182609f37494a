// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Reply lists: alternatives each terminated by ";" ("a;b;c;"). Text after the
// last ";" is an unterminated tail and never yields an alternative.
#include <optional>
#include <string_view>

namespace velmor {

// Occurrences of ch in text, not counting its last character; at least 1.
int CountSeparators(std::string_view text, char ch);

// The alternative at 1-based index; an index past the end gives the last
// terminated alternative, or an empty text when the list has a tail. An empty
// list gives no alternative at all.
std::optional<std::string_view> ExtractAlternative(std::string_view list, long long index);

}  // namespace velmor
