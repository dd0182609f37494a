// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/console/console_agent.h"

#include <sys/stat.h>
#include <unistd.h>

#include "character/character_lookup.h"
#include "text/case_fold.h"

namespace velmor::console {
namespace {

bool IsReadableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

ConsoleAgent::ConsoleAgent(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

void ConsoleAgent::Load(std::string_view id, std::string_view file) {
    bool found = false;
    // Once a candidate is found, the || skips the file test for the remaining ones.
    for (const std::filesystem::path& path : CharacterFileCandidates(file, folders_))
        found = found || IsReadableFile(path.string());
    // Nothing is reported, and a character loaded earlier under this id stays.
    if (!found) return;
    // Load and Find fold the id alike, so ids differing only in case share one entry. Loading an
    // id again destroys its old character, so pointers from Find last only until then or until
    // UnloadAll.
    characters_[FoldCaseText(id)] = std::make_unique<NullCharacter>();
}

Character* ConsoleAgent::Find(std::string_view id) {
    const auto found = characters_.find(FoldCaseText(id));
    return found == characters_.end() ? nullptr : found->second.get();
}

}  // namespace velmor::console
