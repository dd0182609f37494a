// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Keeps the knowledge folder safe while the tool works
// on it: the folder's lock, held as a bot holds it, so that no bot starts
// meanwhile and none runs while the files change; and a journal left in the
// folder with no bot running, which holds what a session that never closed
// learned, so the files must not change under it before it is recovered.
// Taking the lock finishes an upgrade onto a new version that a kill cut
// short (see FinishUpgrade).
#include <filesystem>
#include <string>

#include "knowledge/folder_lock.h"

namespace velmor::knowledge {

class FolderGuard {
public:
    explicit FolderGuard(const std::filesystem::path& folder);

    // Why a change may not go ahead, empty when it may.
    std::string RefusalText() const;
    // What a look should tell the user (the files are behind), empty when nothing.
    std::string NoteText() const;

private:
    std::filesystem::path folder_;
    FolderLock lock_;
    bool journalLeft_ = false;
    std::string unfinished_;  // why a cut-short upgrade could not be finished
};

}  // namespace velmor::knowledge
