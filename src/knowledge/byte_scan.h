// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Counting and finding one byte in long texts (reply and successor lists of
// hundreds of kilobytes, with a ";" every few bytes), sixty-four bytes at a
// time, where a search per occurrence would stop at every one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmor {
namespace detail {

// Bit i set where text[at + i] == ch, for 64 bytes from at.
inline std::uint64_t ByteMask64(const char* at, char ch) {
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi8(ch);
    auto mask16 = [&](int k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c))));
    };
    return mask16(0) | mask16(1) << 16 | mask16(2) << 32 | mask16(3) << 48;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) mask |= static_cast<std::uint64_t>(at[i] == ch) << i;
    return mask;
#endif
}

}  // namespace detail

// How many times ch occurs in text.
inline std::size_t CountByte(std::string_view text, char ch) {
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 64 <= text.size(); at += 64) {
        count += static_cast<std::size_t>(__builtin_popcountll(detail::ByteMask64(text.data() + at, ch)));
    }
    for (; at < text.size(); ++at) count += text[at] == ch;
    return count;
}

// Where the n-th (1-based) ch of text stands; npos when text holds fewer
// (or n is 0).
inline std::size_t NthByte(std::string_view text, char ch, std::size_t n) {
    if (n == 0) return std::string_view::npos;
    std::size_t at = 0;
    for (; at + 64 <= text.size(); at += 64) {
        std::uint64_t mask = detail::ByteMask64(text.data() + at, ch);
        const auto count = static_cast<std::size_t>(__builtin_popcountll(mask));
        if (count < n) {
            n -= count;
            continue;
        }
        for (; n > 1; --n) mask &= mask - 1;
        return at + static_cast<std::size_t>(__builtin_ctzll(mask));
    }
    for (; at < text.size(); ++at) {
        if (text[at] == ch && --n == 0) return at;
    }
    return std::string_view::npos;
}

}  // namespace velmor
