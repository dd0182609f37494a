// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/taken_folder.h"

#include <cstdlib>
#include <system_error>

#include "app/common/engine_reasons.h"
#include "app/common/knowledge_upgrade.h"
#include "app/common/lock_texts.h"
#include "app/common/our_texts.h"
#include "app/common/shared_data.h"
#include "conversation/knowledge_files.h"
#include "knowledge/file_trust.h"
#include "knowledge/journal_format.h"
#include "knowledge/line_file.h"

namespace velmor::frontend {

namespace fs = std::filesystem;

TakenFolder TakeDataFolder(const DataFolderChoice& choice) {
    std::error_code ec;
    TakenFolder taken;
    DataFolder data = ChooseDataFolder(choice);
    if (!data.error.empty()) {
        taken.error = std::move(data.error);
        taken.usageError = choice.dataDir.has_value();
        return taken;
    }
    taken.folder = std::move(data.folder);
    taken.lock = std::make_unique<FolderLock>(taken.folder);
    if (taken.lock->state() == FolderLock::State::InUse) {
        taken.error = FolderInUseText(taken.folder);
        taken.inUse = true;
        taken.lock.reset();
        return taken;
    }
    if (taken.lock->state() == FolderLock::State::Refused) {
        taken.error = LockRefusedText(*taken.lock);
        taken.lock.reset();
        return taken;
    }
    // The tables are read through a link only where it may be saved
    // through as well; nothing is read through any other.
    for (const char* name : {kDictionaryFile, kGeneratorFile, kNamesFile}) {
        const LinkCheck link = CheckLink(NamedFile(taken.folder, name).path, name);
        if (link.refusal.empty()) continue;
        taken.error = Say({"{1} is a symbolic link that is not followed ({2}): put the file itself in its place",
                           "{1} jest dowiązaniem symbolicznym, za którym program nie idzie ({2}): połóż na jego "
                           "miejscu sam plik"},
                          {name, EngineReason(link.refusal)});
        taken.lock.reset();
        return taken;
    }
    if (taken.lock->state() != FolderLock::State::Held) return taken;
    RemoveLeftoverSaves(taken.folder);
    if (!choice.userData) return taken;
    // A merge a killed start committed is finished before anything reads
    // the files: they are half old, half new until then.
    if (std::string error = FinishUpgrade(taken.folder); !error.empty()) {
        taken.error = std::move(error);
        taken.lock.reset();
        return taken;
    }
    // What a session that never closed learned is recovered into the files
    // it was learned on; the merge waits for the next start.
    if (fs::exists(fs::symlink_status(taken.folder / kJournalFile, ec))) return taken;
    const SharedFolder installed =
        FindSharedFolder(InstalledDataCandidates(std::getenv("XDG_DATA_DIRS")), "data", kDictionaryFile);
    if (installed.folder.empty()) return taken;
    const KnowledgeUpgrade upgrade = UpgradeKnowledge(taken.folder, installed.folder, false);
    if (upgrade.committed && !upgrade.error.empty()) {
        taken.error = upgrade.error;
        taken.lock.reset();
        return taken;
    }
    if (upgrade.needed) taken.notice = UpgradeNotice(upgrade, MessagesLanguage() == Language::Polish);
    return taken;
}

}  // namespace velmor::frontend
