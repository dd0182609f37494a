// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "knowledge/named_file.h"
#include "text/failure.h"

namespace velmor {

FolderLock::FolderLock(const std::filesystem::path& folder) : path_(NamedFile(folder, kLockFile).path) {
    const std::string shown = folder.empty() ? "." : folder.string();
    if (::access(shown.c_str(), W_OK | X_OK) == 0) TakeWritable();
    else TakeReadOnly();
}

void FolderLock::TakeWritable() {
    // A lock removed by a failed start between our open and our flock is
    // taken again, a few times at most.
    for (int attempt = 0; attempt < 8; ++attempt) {
        created_ = false;
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            created_ = true;
        } else if (errno == EEXIST) {
            // An existing lock file is only read, never written (flock needs
            // no more): a refused second bot changes nothing in the folder,
            // and another user's file is never opened for writing.
            fd_ = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
            if (fd_ < 0 && errno == ENOENT) continue;
            if (fd_ < 0) {
                refusal_ = errno == ELOOP ? "it is a symbolic link" : ErrorText(errno);
                state_ = State::Refused;
                return;
            }
        } else {
            // A full disk or the like: the saves will say so.
            return;
        }
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            refusal_ = !S_ISREG(info.st_mode) ? "it is no regular file" : "it belongs to another user";
            ::close(fd_);
            fd_ = -1;
            state_ = State::Refused;
            return;
        }
        device_ = info.st_dev;
        inode_ = info.st_ino;
        // A lock others may open could be held against the user.
        if ((info.st_mode & 077) != 0) ::fchmod(fd_, info.st_mode & 0700);
        if (Lock()) return;
    }
}

void FolderLock::TakeReadOnly() {
    // Without write rights, a lock already there can still be read and
    // locked, whoever made it: such a folder is never saved into.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
    Lock();
}

bool FolderLock::Lock() {
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        state_ = errno == EWOULDBLOCK ? State::InUse : State::Unlocked;
        if (created_) ::unlink(path_.c_str());
        ::close(fd_);
        fd_ = -1;
        return true;
    }
    struct stat now {};
    if (::lstat(path_.c_str(), &now) != 0 || now.st_dev != device_ || now.st_ino != inode_) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    state_ = State::Held;
    return true;
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    if (created_ && !kept_) {
        struct stat now {};
        if (::lstat(path_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_) ::unlink(path_.c_str());
    }
    ::close(fd_);
}

}  // namespace velmor
