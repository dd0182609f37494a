// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "app/common/shared_data.h"
#include "app/common/user_data.h"
#include "conversation/session.h"

namespace velmor::frontend {
namespace fs = std::filesystem;

// A folder that can be entered, so that its files can be opened; refused
// with the reasons the system gives for entering it.
DataFolder ExistingDataFolder(const std::string& folder) {
    if (folder.empty()) {
        // A current folder that is gone leaves bare names: the start-up then
        // says which file it cannot open.
        std::error_code ec;
        fs::path here = fs::current_path(ec);
        return {ec ? fs::path() : std::move(here), {}};
    }
    const auto refused = [&](const std::string& why) {
        return DataFolder{{}, "cannot use data folder " + folder + ": " + why};
    };
    std::error_code ec;
    const fs::path resolved = fs::canonical(folder, ec);
    if (ec) return refused(ec.message());
    if (!fs::is_directory(resolved, ec)) return refused(std::strerror(ENOTDIR));
    if (::access(resolved.c_str(), X_OK) != 0) return refused(std::strerror(errno));
    return {resolved, {}};
}

namespace {

constexpr const char* kNoHome = "cannot tell the user's data folder: HOME is not set";

}  // namespace

DataFolder ExistingDataFolder(const DataFolderChoice& choice) {
    if (!choice.userData) return ExistingDataFolder(choice.dataDir.value_or(""));
    const std::string folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) return {{}, kNoHome};
    return ExistingDataFolder(folder);
}

DataFolder ChooseDataFolder(const DataFolderChoice& choice) {
    if (choice.userData) {
        const std::string folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (folder.empty()) return {{}, kNoHome};
        const SharedFolder installed =
            FindSharedFolder(InstalledDataCandidates(std::getenv("XDG_DATA_DIRS")), "data", kDictionaryFile);
        // Without an installed copy the user's own files may still be complete.
        if (!installed.folder.empty()) {
            if (std::string error = PrepareUserData(folder, installed.folder); !error.empty()) return {{}, error};
        } else if (std::string error = PrepareUserData(folder, ""); !error.empty()) {
            return {{}, error};
        } else if (!UserDataComplete(folder)) {
            return {{}, NotFoundText("the installed knowledge (" + std::string(kDictionaryFile) + ")", installed.tried)};
        }
        return ExistingDataFolder(folder);
    }
    return ExistingDataFolder(choice.dataDir.value_or(""));
}

std::string CheckDataFolderChoice(const DataFolderChoice& choice) {
    if (choice.dataDir && choice.userData) return "--data-dir and --user-data cannot be used together";
    return {};
}

std::vector<fs::path> CharacterFolders(const fs::path& dataFolder) {
    std::vector<fs::path> folders{dataFolder};
    for (const std::string& folder : SharedSubfolders(InstalledDataCandidates(std::getenv("XDG_DATA_DIRS")), "characters"))
        folders.emplace_back(folder);
    return folders;
}

}  // namespace velmor::frontend
