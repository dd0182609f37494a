// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// One bot per data folder: the file "velmor.lock" in the folder, held with
// flock for as long as the bot runs. The kernel lets go of it when the
// process ends in any way (a kill, a crash), so a stale lock never stands in
// the way. The file itself stays in the folder once a bot has started there;
// it holds nothing.
//
// The lock is the user's alone: made 0600 (so no one else may open it and
// hold it against the user), never through a symbolic link. One that
// another user made, or that cannot be opened, would let a second bot run
// or be held by someone else, so it refuses the start, except in a folder
// that cannot be written at all, where nothing is saved anyway.
#include <sys/types.h>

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
        Refused,   // a lock file stands there that is not to be trusted
    };

    // Takes the lock of folder ("" for the current folder) without waiting.
    explicit FolderLock(const std::filesystem::path& folder);
    // A lock file this made is removed again unless Keep was called: a start
    // that failed leaves the folder as it found it.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // The start went ahead: the lock file stays for the next run.
    void Keep() { kept_ = true; }
    // The lock file's path, and why it is not to be trusted when the state
    // is Refused (the front ends word what they tell the user).
    const std::string& path() const { return path_; }
    const std::string& refusal() const { return refusal_; }

private:
    void TakeWritable();
    void TakeReadOnly();
    // Locks fd_, which names path_ when the lock is taken; false when path_
    // was replaced meanwhile (taking it again may succeed).
    bool Lock();

    std::string path_;
    int fd_ = -1;
    State state_ = State::Unlocked;
    bool created_ = false;
    bool kept_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::string refusal_;
};

}  // namespace velmor
