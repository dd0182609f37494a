// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The linear pronoun swap against the pass-by-pass procedure it replaces.
#include "fuzz/fuzz_support.h"
#include "language/pronouns.h"
#include "text/text.h"

namespace {

// Pass after pass over the table, each entry replacing its first occurrence
// in a scan copy where replaced spans are hidden behind "*".
velmor::Text SwapByPasses(velmor::Text text) {
    using namespace velmor;
    Text result = text;
    Text scan = text;
    bool replaced = true;
    while (replaced) {
        replaced = false;
        for (const PronounSwap& entry : PronounSwapTable) {
            const std::size_t p = Pos(entry.from, scan);
            if (p == 0) continue;
            Delete(result, static_cast<long long>(p), static_cast<long long>(entry.from.size()));
            Delete(scan, static_cast<long long>(p), static_cast<long long>(entry.from.size()));
            Insert(result, static_cast<long long>(p), entry.to);
            Insert(scan, static_cast<long long>(p), std::string(entry.to.size(), '*'));
            replaced = true;
        }
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    velmor::Text text(reinterpret_cast<const char*>(data), size);
    const velmor::Text expected = SwapByPasses(text);
    velmor::SwapPronouns(text);
    velmor::fuzz::Require(text == expected);
    return 0;
}
