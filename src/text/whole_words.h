// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A phrase as whole words in a line: the bytes right before and after it are
// no letter or digit of Windows-1250 (or the line ends there), so "sory"
// stands in "no sory!" but not in "sorysz", and "nie chce" in "nie chce."
// but not in "nie chcesz".
#include <cstddef>
#include <string_view>

namespace velmor {

// Where phrase stands as whole words in text, at from or after (0-based);
// npos when nowhere. An empty phrase stands nowhere.
std::size_t FindWholeWords(std::string_view text, std::string_view phrase, std::size_t from = 0);

bool HasWholeWords(std::string_view text, std::string_view phrase);

}  // namespace velmor
