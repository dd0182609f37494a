// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Counting and finding one byte in long texts (reply and successor lists of
// hundreds of kilobytes, with a ";" every few bytes), sixty-four bytes at a
// time, where a search per occurrence would stop at every one; and finding a
// short text such as ";123;" in them, where a search that keys on its first
// byte would stop at every ";" too.
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The set bits of x: one instruction where the build allows it, a few
// shifts and adds otherwise (the builtin would be a call per word there).
inline unsigned Ones(std::uint64_t x) {
#if defined(__POPCNT__)
    return static_cast<unsigned>(__builtin_popcountll(x));
#else
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<unsigned>((x * 0x0101010101010101ULL) >> 56);
#endif
}

}  // namespace detail

// How many times ch occurs in text.
inline std::size_t CountByte(std::string_view text, char ch) {
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 64 <= text.size(); at += 64) {
        count += detail::Ones(detail::ByteMask64(text.data() + at, ch));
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
        const std::size_t count = detail::Ones(mask);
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

// Where needle first occurs in text; npos when it does not. Sixteen places
// at a time are tested on the needle's first two and last two bytes, and
// only where all four agree is the whole needle compared.
inline std::size_t FindBytes(std::string_view text, std::string_view needle) {
#if defined(__SSE2__)
    const std::size_t k = needle.size();
    if (k < 2 || text.size() < k + 15) return text.find(needle);
    const char* const data = text.data();
    auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i second = _mm_set1_epi8(needle[1]);
    const __m128i beforeLast = _mm_set1_epi8(needle[k - 2]);
    const __m128i last = _mm_set1_epi8(needle[k - 1]);
    std::size_t p = 0;
    // Each step reads up to byte p + k + 14.
    for (; p + k + 15 <= text.size(); p += 16) {
        const __m128i ends = _mm_and_si128(_mm_cmpeq_epi8(load(data + p), first),
                                           _mm_cmpeq_epi8(load(data + p + k - 1), last));
        const __m128i inner = _mm_and_si128(_mm_cmpeq_epi8(load(data + p + 1), second),
                                            _mm_cmpeq_epi8(load(data + p + k - 2), beforeLast));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(ends, inner))); mask != 0;
             mask &= mask - 1) {
            const std::size_t at = p + static_cast<std::size_t>(__builtin_ctz(mask));
            if (std::memcmp(data + at, needle.data(), k) == 0) return at;
        }
    }
    const std::size_t rest = text.substr(p).find(needle);
    return rest == std::string_view::npos ? rest : p + rest;
#else
    return text.find(needle);
#endif
}

}  // namespace velmor
