// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The longest chain of pairs (i, j) with both rising, by Hunt and
// Szymanski: the work grows with the candidate pairs, which unique keys keep
// near the number of lines. Used to pair the lines of two versions of a
// knowledge file; what makes two lines a candidate pair is the caller's.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmor {

// For each i in [from, to), candidatesOf(i) gives the j it may pair with,
// rising (null for none), and accepts(i, j) whether it does. pairs[i]
// becomes the j of the chain's pair for i; the other entries stay as they are.
template <class CandidatesOf, class Accepts>
void PairRising(std::size_t from, std::size_t to, CandidatesOf candidatesOf, Accepts accepts,
                std::vector<long long>& pairs) {
    struct Link {
        std::uint32_t i;
        std::uint32_t j;
        std::int64_t previous;  // -1 at the start of a chain
    };
    std::vector<Link> links;
    std::vector<std::uint32_t> tails;     // smallest j ending a chain of each length
    std::vector<std::int64_t> tailLinks;  // the link ending it
    for (std::size_t i = from; i < to; ++i) {
        const std::vector<std::uint32_t>* candidates = candidatesOf(i);
        if (candidates == nullptr) continue;
        // Downwards, so that one i extends no chain it began itself.
        for (auto j = candidates->rbegin(); j != candidates->rend(); ++j) {
            if (!accepts(i, *j)) continue;
            const auto at = std::lower_bound(tails.begin(), tails.end(), *j);
            const std::size_t length = static_cast<std::size_t>(at - tails.begin());
            links.push_back({static_cast<std::uint32_t>(i), *j, length > 0 ? tailLinks[length - 1] : -1});
            if (at == tails.end()) {
                tails.push_back(*j);
                tailLinks.push_back(static_cast<std::int64_t>(links.size() - 1));
            } else {
                *at = *j;
                tailLinks[length] = static_cast<std::int64_t>(links.size() - 1);
            }
        }
    }
    for (std::int64_t l = tailLinks.empty() ? -1 : tailLinks.back(); l >= 0;
         l = links[static_cast<std::size_t>(l)].previous) {
        pairs[links[static_cast<std::size_t>(l)].i] = links[static_cast<std::size_t>(l)].j;
    }
}

}  // namespace velmor
