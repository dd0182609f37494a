// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/common/shared_data.h"
#include "app/common/user_data.h"
#include "conversation/session.h"

namespace velmor::frontend {

std::string EnterDataFolder(const DataFolderChoice& choice) {
    std::string folder;
    if (choice.userData) {
        folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (folder.empty()) return "cannot tell the user's data folder: HOME is not set";
        const SharedFolder installed =
            FindSharedFolder(InstalledDataCandidates(std::getenv("XDG_DATA_DIRS")), "data", kDictionaryFile);
        // Without an installed copy the user's own files may still be complete.
        if (!installed.folder.empty()) {
            if (std::string error = PrepareUserData(folder, installed.folder); !error.empty()) return error;
        } else if (std::string error = PrepareUserData(folder, ""); !error.empty()) {
            return error;
        } else if (!UserDataComplete(folder)) {
            return NotFoundText("the installed knowledge (" + std::string(kDictionaryFile) + ")", installed.tried);
        }
    } else if (choice.dataDir) {
        folder = *choice.dataDir;
    }
    if (!folder.empty() && ::chdir(folder.c_str()) != 0)
        return "cannot use data folder " + folder + ": " + std::strerror(errno);
    return {};
}

std::string CheckDataFolderChoice(const DataFolderChoice& choice) {
    if (choice.dataDir && choice.userData) return "--data-dir and --user-data cannot be used together";
    return {};
}

}  // namespace velmor::frontend
