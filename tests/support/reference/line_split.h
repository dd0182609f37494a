// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Line files read and written the plain way: the bytes up to the first NUL,
// cut at CR LF, CR or LF; written back with CR LF after every line, any line
// break or NUL inside a line turned into a space.
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace velmor::reference {

inline std::vector<Text> SplitLines(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::vector<Text> lines;
    std::size_t start = 0;
    const std::size_t n = bytes.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        lines.emplace_back(bytes.substr(start, end - start));
        if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') end += 2;
        else if (end < n) end += 1;
        start = end;
    }
    return lines;
}

inline std::string JoinLines(const std::vector<Text>& lines) {
    std::size_t size = 0;
    for (const Text& line : lines) size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const Text& line : lines) {
        const std::size_t start = out.size();
        out += line;
        for (std::size_t i = start; i < out.size(); ++i) {
            if (out[i] == '\r' || out[i] == '\n' || out[i] == '\0') out[i] = ' ';
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace velmor::reference
