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
char32_t CodePointOf(unsigned char byte);

}  // namespace velmor
