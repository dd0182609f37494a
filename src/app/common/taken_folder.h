// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The data folder a bot talks in, held for the whole run: chosen (see
// ChooseDataFolder), locked so that a second bot on it touches nothing, its
// knowledge files checked for links that may not be followed, and cleared of
// the temporary files a killed save left. The user's own copy (--user-data)
// is then brought onto a newer installed version (see UpgradeKnowledge),
// unless a journal waits to be recovered into it first. A front end calls
// lock->Keep() once its start went ahead; otherwise the lock file it made
// goes with it.
#include <filesystem>
#include <memory>
#include <string>

#include "app/common/data_folder.h"
#include "knowledge/folder_lock.h"

namespace velmor::frontend {

struct TakenFolder {
    std::filesystem::path folder;
    std::unique_ptr<FolderLock> lock;  // held until the run ends
    std::string error;                 // for the user; empty when taken
    bool usageError = false;           // the --data-dir given cannot be used
    std::string notice;                // one line for the user (UTF-8), empty when none
    bool inUse = false;                // another bot holds the folder
};

TakenFolder TakeDataFolder(const DataFolderChoice& choice);

}  // namespace velmor::frontend
