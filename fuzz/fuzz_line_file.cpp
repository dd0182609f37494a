// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Line files: splitting any bytes, and writing the lines back, is a fixpoint.
#include "fuzz/fuzz_support.h"
#include "knowledge/line_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<Text> lines = SplitLines(bytes);
    for (const Text& line : lines) {
        fuzz::Require(line.find_first_of(std::string_view("\r\n\0", 3)) == Text::npos);
    }
    fuzz::Require(SplitLines(JoinLines(lines)) == lines);
    return 0;
}
