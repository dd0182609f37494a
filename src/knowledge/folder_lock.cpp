// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "knowledge/named_file.h"

namespace velmor {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::string path = NamedFile(folder, kLockFile).path;
    // An existing lock file is only opened, never written: a refused second
    // bot changes nothing in the folder. Without write rights, one already
    // there can still be read and locked.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd_ < 0) return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        state_ = errno == EWOULDBLOCK ? State::InUse : State::Unlocked;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string FolderLock::InUseMessage(const std::filesystem::path& folder) {
    std::string shown = folder.string();
    if (shown.empty()) {
        char here[4096];
        shown = ::getcwd(here, sizeof here) != nullptr ? here : ".";
    }
    return "another velmor is already running on the data folder " + shown +
           " (" + kLockFile + " is held); close it first";
}

}  // namespace velmor
