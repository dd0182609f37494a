// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/taken_folder.h"

#include "knowledge/line_file.h"

namespace velmor::frontend {

TakenFolder TakeDataFolder(const DataFolderChoice& choice) {
    TakenFolder taken;
    DataFolder data = ChooseDataFolder(choice);
    if (!data.error.empty()) {
        taken.error = std::move(data.error);
        // Only a folder given through dataDir makes this a usage error; the console then exits
        // with 2 instead of 1.
        taken.usageError = choice.dataDir.has_value();
        return taken;
    }
    taken.folder = std::move(data.folder);
    taken.lock = std::make_unique<FolderLock>(taken.folder);
    if (taken.lock->state() == FolderLock::State::InUse) {
        taken.error = FolderLock::InUseMessage(taken.folder);
        // folder stays set here, so callers must test error to learn whether it was taken.
        taken.lock.reset();
        return taken;
    }
    // Only under a held lock: otherwise a temporary file could belong to a save another bot is
    // still writing.
    if (taken.lock->state() == FolderLock::State::Held) RemoveLeftoverSaves(taken.folder);
    return taken;
}

}  // namespace velmor::frontend
