// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/knowledge/folder_guard.h"

#include <sys/stat.h>

#include "app/common/knowledge_upgrade.h"
#include "knowledge/journal_format.h"
#include "knowledge/named_file.h"

namespace velmor::knowledge {

FolderGuard::FolderGuard(const std::filesystem::path& folder) : folder_(folder), lock_(folder) {
    struct stat info {};
    journalLeft_ =
        lock_.state() != FolderLock::State::InUse && ::lstat(NamedFile(folder, kJournalFile).path.c_str(), &info) == 0;
    // A merge onto a new version that a kill cut short is finished before
    // the files are read: until then they are half old, half new.
    if (lock_.state() == FolderLock::State::Held) unfinished_ = frontend::FinishUpgrade(folder);
}

std::string FolderGuard::RefusalText() const {
    switch (lock_.state()) {
        case FolderLock::State::InUse:
            return FolderLock::InUseMessage(folder_);
        case FolderLock::State::Unlocked:
            return std::string("cannot take the folder's lock (") + kLockFile + "): no change is made without it";
        case FolderLock::State::Refused:
            return lock_.RefusedMessage();
        case FolderLock::State::Held:
            break;
    }
    if (!unfinished_.empty()) return unfinished_;
    if (journalLeft_)
        return std::string(kJournalFile) + " holds what a session that did not close learned; start velmor or "
               "velmor-console on this folder once to recover it, then try again";
    return {};
}

std::string FolderGuard::NoteText() const {
    if (lock_.state() == FolderLock::State::InUse)
        return "note: velmor is running on this folder; what it learned since it started is not in the files yet";
    if (!unfinished_.empty()) return "note: " + unfinished_;
    if (journalLeft_)
        return std::string("note: ") + kJournalFile +
               " holds what a session that did not close learned; it is not in the files yet";
    return {};
}

}  // namespace velmor::knowledge
