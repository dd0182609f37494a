// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Brings a user's copy of the knowledge onto a new version of the shipped
// files: a three-way merge of the base (the shipped files the copy was made
// from), mine (the user's copy as it stands) and the new shipped files.
//
// Lines are paired by their identity: the key of an entry, the whole text of
// an inert line. What the user changed since the base is carried onto the
// new version; every line the user left alone is as the new version has it.
#include <cstddef>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace velmor {

// The pairs of a longest common subsequence of a and b under their
// identities: for each line of a, the index of its partner in b, or -1.
std::vector<long long> PairLinesByIdentity(const std::vector<Text>& a, const std::vector<Text>& b);

struct DictionaryMerge {
    std::vector<Text> lines;
    // Keys of lines both the user and the new version changed (or the one
    // removed and the other changed): the user's side was kept.
    std::vector<Text> conflicts;
    std::size_t keptChanges = 0;  // the user's changes carried over
};

// dict.ai: the user's added lines keep their place (after the line they
// followed, or before the marker line they preceded), replies appended to a
// base entry are appended to that key's line in the new version (or kept as
// an entry of their own where the new version dropped the key), a line the
// user changed in another way or removed stays so.
DictionaryMerge MergeDictionary(const std::vector<Text>& base, const std::vector<Text>& mine,
                                const std::vector<Text>& shipped);

// generate.ai: the user's chain as it is when the shipped chain did not
// change, the new chain as it is when the user's did not; otherwise the new
// chain's keys in its order, with the links the user's copy gained, then the
// keys it learned, every number renumbered to where its key now stands.
std::vector<Text> MergeChain(const std::vector<Text>& base, const std::vector<Text>& mine,
                             const std::vector<Text>& shipped);

// imiona.ai: the new list, less the names the user removed, and the names
// the user added after it.
std::vector<Text> MergeNames(const std::vector<Text>& base, const std::vector<Text>& mine,
                             const std::vector<Text>& shipped);

}  // namespace velmor
