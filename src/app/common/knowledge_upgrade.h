// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Brings a user's copy of the knowledge onto a newer shipped version (see
// MergeDictionary, MergeChain, MergeNames), with the base record as the
// common ancestor, and makes the record the new version.
//
// The merge is written so that a kill at any point leaves the old copy or
// the merged one: every file of the result is first saved whole into
// base/upgrade/, then base/upgrade/ready is saved, and only then are the
// files put in their places one by one (each an atomic save), each staged
// file removed once it stands. An upgrade with ready is finished by whoever
// takes the folder next (FinishUpgrade); one without is thrown away and made
// again. Only while the folder lock is held.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text/text.h"

namespace velmor::frontend {

struct KnowledgeUpgrade {
    bool needed = false;  // the shipped files differ from the base
    std::string error;    // for the user; empty when none
    // The merge was committed: an error then left the files half old, half
    // new, to be finished before they are read.
    bool committed = false;
    std::string toVersion;        // the version the record takes
    std::vector<Text> conflicts;  // keys where the user's change won
    std::size_t keptChanges = 0;
    // The user's files before and after, for a look at what changes.
    std::vector<Text> dictionaryBefore, dictionaryAfter;
    std::vector<Text> chainBefore, chainAfter;
    std::vector<Text> namesBefore, namesAfter;
};

// Puts in place what a committed upgrade staged, or removes an uncommitted
// one, and the leftovers of saves killed in the record's folders. An error
// text when a committed upgrade cannot be finished (the copy is then half
// of each, and must not be used), empty otherwise.
std::string FinishUpgrade(const std::filesystem::path& dataFolder);

// The merge of the shipped files in shippedFolder onto the copy in
// dataFolder, against baseFolder (by default the record's); written unless
// dryRun. Not needed when the record is missing (and no baseFolder is
// given) or holds the shipped files already.
KnowledgeUpgrade UpgradeKnowledge(const std::filesystem::path& dataFolder, const std::filesystem::path& shippedFolder,
                                  bool dryRun, const std::optional<std::filesystem::path>& baseFolder = std::nullopt);

// The one line that tells the user an upgrade was made (or failed), UTF-8.
std::string UpgradeNotice(const KnowledgeUpgrade& upgrade, bool polish);

}  // namespace velmor::frontend
