// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/console/draws_file.h"

#include <algorithm>
#include <string_view>

#include "knowledge/line_file.h"
#include "text/failure.h"
#include "text/text.h"

namespace velmor::console {

std::optional<std::vector<std::uint64_t>> ReadDraws(const std::string& path, std::string& error) {
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const Failure&) {
        error = "cannot read draws file " + path;
        return std::nullopt;
    }
    static constexpr std::string_view kSpace = " \t\n\r\f\v";
    std::vector<std::uint64_t> draws;
    for (std::size_t start = text.find_first_not_of(kSpace); start != std::string::npos;) {
        // The last number may have no space after it; find_first_of then gives npos, which min
        // turns into the text's end. In "7 12" the second round has start 2 and end 4.
        const std::size_t end = std::min(text.find_first_of(kSpace, start), text.size());
        const std::optional<std::uint64_t> value = ParseDecimal(std::string_view(text).substr(start, end - start));
        if (!value) {
            // start counts from zero, the message from one: the x in "7 x" is reported at byte 3.
            error = "draws file " + path + ": not a non-negative decimal integer that fits 64 bits at byte " +
                    std::to_string(start + 1);
            return std::nullopt;
        }
        draws.push_back(*value);
        // Gives npos after the last number, trailing space or not, which ends the loop. A file
        // that is empty or all space yields an empty list, not an error.
        start = text.find_first_not_of(kSpace, end);
    }
    return draws;
}

}  // namespace velmor::console
