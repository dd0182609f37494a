// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Text is a run of Windows-1250 bytes. Positions are 1-based, a search that
// finds nothing gives 0, and a part taken outside the text is clamped, so the
// rules of the conversation can be written as they are stated.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

using Text = std::string;

// Position of the first occurrence of needle in text, 1-based; 0 when absent.
// An empty needle occurs nowhere.
std::size_t Pos(std::string_view needle, std::string_view text);

bool Contains(std::string_view text, std::string_view needle);
bool BeginsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

// count characters from 1-based position start, clamped to the text.
Text Copy(std::string_view text, long long start, long long count);

// Removes count characters from 1-based position start, clamped to the text.
void Delete(Text& text, long long start, long long count);

// Inserts what so that its first character lands at 1-based position pos;
// a position past the end appends, one before the start prepends.
void Insert(Text& text, long long pos, std::string_view what);

// Replaces the first occurrence of from with to; false when there is none.
bool ReplaceFirst(Text& text, std::string_view from, std::string_view to);

// The value of a text that is wholly a non-negative decimal number (digits
// only, no sign, no spaces); nothing otherwise, or when it does not fit.
std::optional<std::uint64_t> ParseDecimal(std::string_view text);

// The text before the first "=" (empty when there is none) and after it.
std::string_view KeyOf(std::string_view line);
std::string_view ReplyListOf(std::string_view line);

}  // namespace velmor
