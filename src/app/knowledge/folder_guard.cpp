// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/knowledge/folder_guard.h"

#include <sys/stat.h>

#include "app/common/knowledge_upgrade.h"
#include "app/common/lock_texts.h"
#include "knowledge/journal_format.h"
#include "knowledge/named_file.h"

namespace velmor::knowledge {

// Settles at construction what the folder's lock, a journal left behind and a cut-short upgrade
// mean for work on the folder, then answers two questions from that. RefusalText tells why a
// change must not start; NoteText warns one who merely reads that the files may be behind. Build
// the guard before reading any knowledge file, since finishing an upgrade can rewrite them.
FolderGuard::FolderGuard(const std::filesystem::path& folder) : folder_(folder), lock_(folder) {
    struct stat info {};
    // A journal found while the folder is in use is not counted as left behind, as the running bot
    // may be writing it. lstat looks at the name itself, so even a link that leads nowhere counts.
    journalLeft_ = lock_.state() != FolderLock::State::InUse &&
                   ::lstat(NamedFile(folder, kJournalFile).path.c_str(), &info) == 0;
    // A merge onto a new version that a kill cut short is finished before
    // the files are read: until then they are half old, half new.
    if (lock_.state() == FolderLock::State::Held) unfinished_ = frontend::FinishUpgrade(folder);
}

std::string FolderGuard::RefusalText() const {
    // Every state but Held returns from the switch, so the upgrade and the journal decide the
    // answer only once the lock is held.
    switch (lock_.state()) {
    case FolderLock::State::InUse:
        return frontend::FolderInUseText(folder_);
    case FolderLock::State::Unlocked:
        return frontend::Say({"cannot take the folder's lock ({1}): no change is made without it",
                              "nie można zająć blokady katalogu ({1}): bez niej nic się nie zmienia"},
                             {kLockFile});
    case FolderLock::State::Refused:
        return frontend::LockRefusedText(lock_);
    case FolderLock::State::Held:
        break;
    }
    if (!unfinished_.empty()) return unfinished_;
    if (journalLeft_)
        return frontend::Say({"{1} holds what a session that did not close learned; start velmor or velmor-console "
                              "on this folder once to recover it, then try again",
                              "{1} trzyma to, czego nauczyła się niezamknięta sesja: uruchom raz velmor albo "
                              "velmor-console na tym katalogu, by to odzyskać, i spróbuj ponownie"},
                             {kJournalFile});
    return {};
}

std::string FolderGuard::NoteText() const {
    // The states Unlocked and Refused get no note of their own, since looking needs no lock; a
    // journal is still mentioned under them.
    if (lock_.state() == FolderLock::State::InUse)
        return frontend::Say(
            {"note: velmor is running on this folder; what it learned since it started is not in "
             "the files yet",
             "uwaga: na tym katalogu działa velmor; tego, czego nauczył się od startu, nie ma "
             "jeszcze w plikach"});
    if (!unfinished_.empty()) return frontend::Say({"note: {1}", "uwaga: {1}"}, {unfinished_});
    if (journalLeft_)
        return frontend::Say({"note: {1} holds what a session that did not close learned; it is not in the files yet",
                              "uwaga: {1} trzyma to, czego nauczyła się niezamknięta sesja; nie ma tego jeszcze "
                              "w plikach"},
                             {kJournalFile});
    return {};
}

}  // namespace velmor::knowledge
