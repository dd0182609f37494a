// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// One bot per data folder: the file "velmor.lock" in the folder, held with
// flock for as long as the bot runs. The kernel lets go of it when the
// process ends in any way (a kill, a crash), so a stale lock never stands in
// the way. The file itself stays in the folder; it holds nothing.
#include <filesystem>
#include <string>

namespace velmor {

inline constexpr const char* kLockFile = "velmor.lock";

class FolderLock {
public:
    enum class State {
        Held,      // this process holds the folder
        InUse,     // another process holds it: touch nothing
        Unlocked,  // no lock could be made (a folder that cannot be written)
    };

    // Takes the lock of folder ("" for the current folder) without waiting.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // What to tell a user whose second bot was refused.
    static std::string InUseMessage(const std::filesystem::path& folder);

private:
    int fd_ = -1;
    State state_ = State::Unlocked;
};

}  // namespace velmor
