// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/console/console_agent.h"

#include <sys/stat.h>
#include <unistd.h>

#include "text/case_fold.h"

namespace velmor::console {
namespace {

bool IsReadableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

ConsoleAgent::ConsoleAgent(std::vector<std::string> installedFolders)
    : installedFolders_(std::move(installedFolders)) {}

void ConsoleAgent::Load(std::string_view id, std::string_view file) {
    const std::string name(file);
    // Only a bare name is looked up, as the agent does: no path may lead elsewhere.
    if (name.empty() || name.find('/') != std::string::npos) return;
    bool found = IsReadableFile(name);
    for (const std::string& folder : installedFolders_) found = found || IsReadableFile(folder + "/" + name);
    if (!found) return;
    characters_[FoldCaseText(id)] = std::make_unique<NullCharacter>();
}

Character* ConsoleAgent::Find(std::string_view id) {
    const auto found = characters_.find(FoldCaseText(id));
    return found == characters_.end() ? nullptr : found->second.get();
}

}  // namespace velmor::console
