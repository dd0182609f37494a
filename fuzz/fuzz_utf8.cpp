// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The console's input path: any bytes decode to Windows-1250 without NUL
// surprises, and Windows-1250 text survives a round trip through UTF-8.
#include "fuzz/fuzz_support.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string decoded = FromUtf8(bytes);
    fuzz::Require(decoded.size() <= bytes.size());
    fuzz::Require(FromUtf8(ToUtf8(decoded)) == decoded);
    fuzz::Require(FromUtf8(ToUtf8(bytes)) == bytes);
    return 0;
}
