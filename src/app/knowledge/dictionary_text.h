// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The dictionary as text for an ordinary editor, and back: UTF-8 with LF
// after every line out, and in UTF-8 with LF or CR LF (a byte-order mark
// allowed), every character of which must have a Windows-1250 form.
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace velmor::knowledge {

std::string ExportText(const std::vector<Text>& lines);

struct ImportProblem {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, in characters
    std::string message;
};

struct ImportedLines {
    std::vector<Text> lines;
    std::vector<ImportProblem> problems;  // empty when the text imports
};

ImportedLines ImportText(std::string_view utf8);

}  // namespace velmor::knowledge
