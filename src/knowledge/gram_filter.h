// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A cheap test the dictionary's walk puts before the full match of a key.
// An input that a key matches holds the key's pattern (HeldPattern), so it
// holds every four bytes in a row of that pattern too. A line keeps a few of
// them, each hashed to a bit; a scan marks the bits of every four bytes in a
// row of its input once, and a line with any of its bits unmarked cannot
// match. Lines that share their anchor (a key's first bytes) mostly differ
// further on, which is where the kept pieces are taken from.
//
// The test only ever answers "maybe" for a line that matches; it may answer
// "maybe" for one that does not (two pieces sharing a bit), which the full
// match then settles.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "knowledge/hash.h"

namespace velmor {

inline constexpr std::size_t kGramBytes = 4;
inline constexpr unsigned kGramBits = 14;  // 16,384 bits: a long input marks a few percent of them

// Up to four piece bits of a pattern, sixteen bits each; a free place holds
// kNoGram, a bit every input has. A pattern shorter than a piece keeps none.
using GramSample = std::uint64_t;
inline constexpr std::uint64_t kNoGram = std::uint64_t{1} << kGramBits;
inline constexpr GramSample kNoGrams = kNoGram * 0x0001000100010001ULL;

inline std::uint64_t GramBit(const char* at) {
    std::uint32_t piece;
    std::memcpy(&piece, at, kGramBytes);
    return MixHash(piece) >> (64 - kGramBits);
}

// The pieces at the pattern's end and spread before it.
inline GramSample SampleGrams(std::string_view pattern) {
    if (pattern.size() < kGramBytes) return kNoGrams;
    const std::size_t last = pattern.size() - kGramBytes;
    GramSample sample = 0;
    for (std::size_t k = 0; k < 4; ++k) sample |= GramBit(pattern.data() + last * (4 - k) / 4) << (16 * k);
    return sample;
}

class InputGrams {
public:
    void Mark(std::string_view input) {
        bits_.fill(0);
        bits_[kNoGram / 64] = 1;
        for (std::size_t p = 0; p + kGramBytes <= input.size(); ++p) {
            const std::uint64_t bit = GramBit(input.data() + p);
            bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    }
    // Whether every piece of sample is marked: false only when the input
    // cannot hold the pattern the sample came from.
    bool MayHold(GramSample sample) const {
        // The four bits and-ed without a branch between them: whether a
        // candidate passes is hard to predict, and a mispredicted branch
        // costs more than the tests it would skip.
        return (Bit(sample & 0xFFFF) & Bit(sample >> 16 & 0xFFFF) & Bit(sample >> 32 & 0xFFFF) & Bit(sample >> 48)) !=
               0;
    }

private:
    std::uint64_t Bit(std::uint64_t bit) const { return bits_[bit / 64] >> (bit % 64) & 1; }
    std::array<std::uint64_t, kNoGram / 64 + 1> bits_{};
};

}  // namespace velmor
