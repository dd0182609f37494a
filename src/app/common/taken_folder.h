// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The data folder a bot talks in, held for the whole run: chosen (see
// ChooseDataFolder), locked so that a second bot on it touches nothing, and
// cleared of the temporary files a killed save left.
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
};

TakenFolder TakeDataFolder(const DataFolderChoice& choice);

}  // namespace velmor::frontend
