// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The one hash of the knowledge tables: texts eight bytes at a time, words
// and numbers through the same finishing mix, so every table spreads its
// entries alike and a better hash is a change in one place.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/case_fold.h"

namespace velmor {

// Spreads every bit of h over the whole word (the splitmix64 finish).
inline std::uint64_t MixHash(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBULL;
    h ^= h >> 31;
    return h;
}

namespace detail {

inline std::uint64_t HashStep(std::uint64_t h, std::uint64_t chunk) {
    h = (h ^ chunk) * 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 32);
}

}  // namespace detail

// A hash of text's bytes.
inline std::uint64_t HashBytes(std::string_view text) {
    std::uint64_t h = 0x243F6A8885A308D3ULL ^ text.size();
    for (std::size_t i = 0; i < text.size(); i += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, text.data() + i, std::min<std::size_t>(8, text.size() - i));
        h = detail::HashStep(h, chunk);
    }
    return MixHash(h);
}

// A hash of text as folded, so texts equal ignoring letter case hash alike.
inline std::uint64_t HashFolded(std::string_view text) {
    const auto& fold = FoldTable();
    std::uint64_t h = 0x243F6A8885A308D3ULL ^ text.size();
    for (std::size_t i = 0; i < text.size(); i += 8) {
        const std::size_t n = std::min<std::size_t>(8, text.size() - i);
        std::uint64_t chunk = 0;
        for (std::size_t j = 0; j < n; ++j) {
            chunk |= static_cast<std::uint64_t>(fold[static_cast<unsigned char>(text[i + j])]) << (8 * j);
        }
        h = detail::HashStep(h, chunk);
    }
    return MixHash(h);
}

}  // namespace velmor
