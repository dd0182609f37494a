// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "app/common/our_texts.h"
#include "app/common/shared_data.h"
#include "app/common/user_data.h"
#include "conversation/session.h"
#include "text/failure.h"

namespace velmor::frontend {
namespace fs = std::filesystem;

std::optional<fs::path> SourceTreeOf(const std::string& executableFolder) {
    if (executableFolder.empty()) return std::nullopt;
    // Only a marker of the user's own (or root's) that no one else may
    // change is followed: it chooses where characters are read from.
    const fs::path path = fs::path(executableFolder) / kSourceTreeFile;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & S_IWOTH) != 0 ||
        (info.st_uid != ::geteuid() && info.st_uid != 0))
        return std::nullopt;
    std::ifstream marker(path);
    std::string line;
    if (!marker || !std::getline(marker, line) || line.empty() || line.front() != '/') return std::nullopt;
    std::error_code error;
    if (!fs::is_directory(line, error)) return std::nullopt;
    return fs::path(line);
}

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
        return DataFolder{{},
                          Say({"cannot use data folder {1}: {2}", "nie można użyć katalogu danych {1}: {2}"},
                              {folder, why})};
    };
    std::error_code ec;
    const fs::path resolved = fs::canonical(folder, ec);
    if (ec) return refused(ec.message());
    if (!fs::is_directory(resolved, ec)) return refused(ErrorText(ENOTDIR));
    if (::access(resolved.c_str(), X_OK) != 0) return refused(ErrorText(errno));
    return {resolved, {}};
}

namespace {

std::string NoHome() {
    return Say({"cannot tell the user's data folder: HOME is not set",
                "nie wiadomo, gdzie jest katalog danych użytkownika: HOME nie jest ustawione"});
}

}  // namespace

DataFolder ExistingDataFolder(const DataFolderChoice& choice) {
    if (!choice.userData) return ExistingDataFolder(choice.dataDir.value_or(""));
    const std::string folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) return {{}, NoHome()};
    return ExistingDataFolder(folder);
}

DataFolder ChooseDataFolder(const DataFolderChoice& choice) {
    if (choice.userData) {
        const std::string folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (folder.empty()) return {{}, NoHome()};
        const SharedFolder installed =
            FindSharedFolder(InstalledDataCandidates(std::getenv("XDG_DATA_DIRS")), "data", kDictionaryFile);
        // Without an installed copy the user's own files may still be complete.
        if (!installed.folder.empty()) {
            if (std::string error = PrepareUserData(folder, installed.folder); !error.empty()) return {{}, error};
        } else if (std::string error = PrepareUserData(folder, ""); !error.empty()) {
            return {{}, error};
        } else if (!UserDataComplete(folder)) {
            return {{}, NotFoundText(InstalledKnowledgeName(), installed.tried)};
        }
        return ExistingDataFolder(folder);
    }
    return ExistingDataFolder(choice.dataDir.value_or(""));
}

std::string CheckDataFolderChoice(const DataFolderChoice& choice) {
    if (choice.dataDir && choice.userData)
        return Say({"--data-dir and --user-data cannot be used together", "--data-dir i --user-data wykluczają się"});
    return {};
}

std::vector<fs::path> CharacterFolders(const fs::path& dataFolder, const std::string& executableFolder,
                                       const char* xdgDataDirs) {
    std::vector<fs::path> folders{dataFolder};
    // The build folder's programs sit where no installed data is beside
    // them; the characters they would install are in the source tree.
    if (std::optional<fs::path> source = SourceTreeOf(executableFolder)) folders.push_back(*source / "characters");
    for (const std::string& folder :
         SharedSubfolders(InstalledDataCandidates(executableFolder, xdgDataDirs), "characters"))
        folders.emplace_back(folder);
    return folders;
}

std::vector<fs::path> CharacterFolders(const fs::path& dataFolder) {
    return CharacterFolders(dataFolder, ExecutableFolder(), std::getenv("XDG_DATA_DIRS"));
}

}  // namespace velmor::frontend
