// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Conversion between Windows-1250 text and UTF-8, used only at the edges
// (terminal, widgets, balloons, voice). A character with no Windows-1250
// form becomes "?" (no best-fit letters); each maximal ill-formed UTF-8
// subsequence becomes one "?".
#include <string>
#include <string_view>

namespace velmor {

std::string ToUtf8(std::string_view windows1250);
std::string FromUtf8(std::string_view utf8);
std::string Utf8Of(char32_t codePoint);
bool IsWellFormedUtf8(std::string_view utf8);

// The Windows-1250 form of utf8 when it is well-formed and every character
// has one; otherwise where the first that fails stands.
struct Windows1250Form {
    bool complete = false;
    std::string text;        // converted as far as it went
    std::size_t column = 0;  // of the failure, counting characters from 1
    bool illFormed = false;  // the failure is not UTF-8 at all
    char32_t character = 0;  // otherwise the character that has no form
};
Windows1250Form ExactWindows1250(std::string_view utf8);

}  // namespace velmor
