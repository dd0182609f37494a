// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Splits the bytes of the input into lines, each bounded in length, so that
// input without a line break cannot make the reader grow without end. A line
// longer than the bound is cut at the last whole UTF-8 character within it;
// the rest of that line is dropped as it arrives.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace velmor::console {

inline constexpr std::size_t kLongestInputLine = std::size_t{1} << 20;

struct TakenLine {
    std::string text;  // without its LF; a CR before the LF is kept
    bool cut = false;  // the line was longer than the bound
};

class BoundedLines {
public:
    explicit BoundedLines(std::size_t longest = kLongestInputLine) : longest_(longest) {}

    // Adds bytes as read from the input.
    void Append(std::string_view bytes);
    // Takes the next complete line; false when none is complete yet.
    bool Take(TakenLine& line);
    // At the end of the input: the last line, which had no break; false when
    // there is none.
    bool TakeLast(TakenLine& line);

private:
    void Finish();

    std::size_t longest_;
    std::string current_;
    bool dropping_ = false;
    std::deque<TakenLine> ready_;
};

// Cuts one line taken whole from elsewhere (a line editor) to the bound, as
// BoundedLines does; true when it was cut.
bool BoundLine(std::string& line, std::size_t longest = kLongestInputLine);

}  // namespace velmor::console
