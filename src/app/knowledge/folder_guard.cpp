#include "app/knowledge/folder_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmor::knowledge {

FolderGuard::FolderGuard(Purpose purpose) {
    const bool change = purpose == Purpose::Change;
    fd_ = ::open(kFolderLockFile, (change ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC, 0644);
    if (fd_ >= 0) {
        while (::flock(fd_, (change ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno == EWOULDBLOCK) inUse_ = true;
            else lockError_ = std::strerror(errno);
            break;
        }
    } else if (change) {
        lockError_ = std::strerror(errno);
    }
    struct stat info {};
    journalLeft_ = !inUse_ && ::stat(kFolderJournalFile, &info) == 0;
}

FolderGuard::~FolderGuard() {
    if (fd_ >= 0) ::close(fd_);
}

std::string FolderGuard::RefusalText() const {
    if (inUse_) return "a bot is running on this folder (velmor.lock is held); close it first";
    if (journalLeft_)
        return "velmor.journal holds what a session that did not close learned; start velmor or "
               "velmor-console on this folder once to recover it, then try again";
    if (!lockError_.empty()) return std::string("cannot lock the folder (") + kFolderLockFile + "): " + lockError_;
    return {};
}

std::string FolderGuard::NoteText() const {
    if (inUse_) return "note: a bot is running on this folder; what it learned since it started is not in the files yet";
    if (journalLeft_) return "note: velmor.journal holds what a session that did not close learned; it is not in the files yet";
    return {};
}

}  // namespace velmor::knowledge
