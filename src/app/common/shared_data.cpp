// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/shared_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "app/common/our_texts.h"

#ifndef VELMOR_SHARED_DIR
// Turns three sources of folder names into one ordered list without repeats, then searches that
// list on disk for a wanted file. SharedDataCandidates works on text alone, so its result depends
// only on its arguments; the InstalledDataCandidates overloads feed it the running program's
// folder and the two build-time paths defined here. FindSharedFolder appends a subfolder to each
// candidate and stops at the first that holds the marker, and NotFoundText puts the folders it
// tried into a message.
#define VELMOR_SHARED_DIR "/usr/local/share/velmor"
#endif
#ifndef VELMOR_SHARED_FROM_BIN
#define VELMOR_SHARED_FROM_BIN "../share/velmor"
#endif

namespace velmor::frontend {
namespace fs = std::filesystem;

std::string ExecutableFolder() {
    std::error_code ec;
    // The error_code overload does not throw, so a system without /proc gives the empty folder,
    // and SharedDataCandidates then leaves out the place beside the program.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    return self.parent_path().string();
}

std::vector<std::string> SharedDataCandidates(const std::string& executableFolder, const std::string& fromExecutable,
                                              const char* xdgDataDirs, const std::string& builtIn) {
    std::vector<std::string> candidates;
    auto add = [&](const fs::path& folder) {
        // Normalising comes before the comparison so that two spellings of a folder count as one:
        // /usr/bin with ../share/velmor becomes /usr/share/velmor, the same text the default
        // /usr/share entry gives. Links are not resolved here.
        const std::string text = folder.lexically_normal().string();
        if (std::find(candidates.begin(), candidates.end(), text) == candidates.end()) candidates.push_back(text);
    };
    if (!executableFolder.empty()) add(fs::path(executableFolder) / fromExecutable);
    std::string_view dirs = (xdgDataDirs != nullptr && xdgDataDirs[0] != '\0') ? xdgDataDirs
                                                                               : "/usr/local/share:/usr/share";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        // Without a colon, substr takes all that is left. An empty entry, as in "/a::/b", fails
        // the test for a leading slash and is skipped.
        const std::string_view dir = dirs.substr(0, colon);
        // A relative entry would depend on the folder the program runs in.
        if (dir.starts_with('/')) add(fs::path(dir) / "velmor");
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    if (!builtIn.empty()) add(builtIn);
    return candidates;
}

std::vector<std::string> InstalledDataCandidates(const char* xdgDataDirs) {
    return InstalledDataCandidates(ExecutableFolder(), xdgDataDirs);
}

std::vector<std::string> InstalledDataCandidates(const std::string& executableFolder, const char* xdgDataDirs) {
    return SharedDataCandidates(executableFolder, VELMOR_SHARED_FROM_BIN, xdgDataDirs, VELMOR_SHARED_DIR);
}

std::vector<std::string> SharedSubfolders(const std::vector<std::string>& candidates, const std::string& sub) {
    std::vector<std::string> folders;
    folders.reserve(candidates.size());
    // sub has to be relative: joining an absolute path with / would drop the candidate.
    for (const std::string& candidate : candidates) folders.push_back((fs::path(candidate) / sub).string());
    return folders;
}

SharedFolder FindSharedFolder(const std::vector<std::string>& candidates, const std::string& sub,
                              const std::string& marker) {
    SharedFolder found;
    for (const std::string& folder : SharedSubfolders(candidates, sub)) {
        // Recorded before the test, so the folder that matches is in the list too, as its last
        // entry.
        found.tried.push_back(folder);
        struct stat info {};
        const std::string file = (fs::path(folder) / marker).string();
        // stat follows links, so a link to a regular file counts, while a directory of that name
        // does not. Any failure of stat just moves the search on to the next folder.
        if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            found.folder = folder;
            break;
        }
    }
    return found;
}

std::string NotFoundText(const std::string& what, const std::vector<std::string>& tried) {
    std::string places;
    for (std::size_t i = 0; i < tried.size(); ++i) places += (i == 0 ? "" : ", ") + tried[i];
    if (tried.empty()) places = Say({"nowhere", "nigdzie"});
    return Say({"cannot find {1}; looked in: {2}", "nie znaleziono: {1}; szukano w: {2}"}, {what, places});
}

std::string InstalledKnowledgeName() {
    return Say({"the installed knowledge (dict.ai)", "zainstalowana wiedza (dict.ai)"});
}

}  // namespace velmor::frontend
