// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/journal_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/failure.h"

namespace velmor {
namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int FlushFolder(const std::string& path) {
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    const int result = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    return result;
}

// Zero, or the errno of the write that failed (some bytes may be written).
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (put == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

}  // namespace

std::unique_ptr<JournalFile> JournalFile::Create(const std::string& path, std::string_view first, std::string& error) {
    // Made anew, the user's alone: a file already there (another user's, a
    // link) is never written into.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = ErrorText(errno);
        return nullptr;
    }
    int failed = WriteAll(fd, first);
    if (failed == 0 && ::fdatasync(fd) != 0) failed = errno;
    if (failed == 0) failed = FlushFolder(path);
    if (failed != 0) {
        error = ErrorText(failed);
        ::close(fd);
        ::unlink(path.c_str());
        return nullptr;
    }
    auto made = Made(path, fd, first.size(), error);
    if (!made) ::unlink(path.c_str());
    return made;
}

std::unique_ptr<JournalFile> JournalFile::Made(const std::string& path, int fd, std::uint64_t size,
                                               std::string& error) {
    // The writer thread needs memory of its own: without it there is no
    // journal, and the session goes on.
    try {
        return std::unique_ptr<JournalFile>(new JournalFile(path, fd, size));
    } catch (const std::exception& failure) {
        error = failure.what();
        ::close(fd);
        return nullptr;
    }
}

std::unique_ptr<JournalFile> JournalFile::Continue(const std::string& path, std::uint64_t keep, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = ErrorText(errno);
        return nullptr;
    }
    struct stat info {};
    int failed = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (failed == 0 && !S_ISREG(info.st_mode)) failed = EINVAL;
    if (failed == 0 && static_cast<std::uint64_t>(info.st_size) > keep) {
        if (::ftruncate(fd, static_cast<off_t>(keep)) != 0 || ::fdatasync(fd) != 0) failed = errno;
    } else if (failed == 0) {
        keep = static_cast<std::uint64_t>(info.st_size);
    }
    if (failed != 0) {
        error = ErrorText(failed);
        ::close(fd);
        return nullptr;
    }
    return Made(path, fd, keep, error);
}

JournalFile::JournalFile(std::string path, int fd, std::uint64_t size)
    : path_(std::move(path)), fd_(fd), written_(size), durable_(size) {
    // The writer takes no signal: a front end's stop and terminal signals
    // must reach the thread that reads the input, to interrupt its wait.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    writer_ = std::thread([this] { Writer(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

JournalFile::~JournalFile() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    if (fd_ >= 0) ::close(fd_);
}

void JournalFile::Fail(int error) {
    if (syncFailure_.empty()) syncFailure_ = ErrorText(error);
}

bool JournalFile::Append(std::string_view bytes) {
    std::uint64_t before = 0;
    {
        std::lock_guard lock(mutex_);
        if (broken_ || fd_ < 0) return false;
        before = written_;
    }
    // The write itself is made here, on the caller's thread: once it returns,
    // a kill of the process cannot lose the record.
    const int failed = WriteAll(fd_, bytes);
    // Part of the bytes may have gone in: cut back, so that what is written
    // later follows a whole record (a cut frees space, so it works on a
    // full disk too).
    const bool cut = failed == 0 || ::ftruncate(fd_, static_cast<off_t>(before)) == 0;
    {
        std::lock_guard lock(mutex_);
        if (failed != 0) {
            writeFailure_ = ErrorText(failed);
            if (!cut) broken_ = true;
            return false;
        }
        writeFailure_.clear();
        written_ += bytes.size();
    }
    wake_.notify_one();
    return true;
}

void JournalFile::Writer() {
    std::unique_lock lock(mutex_);
    while (true) {
        // What was written before a failed write is still flushed.
        wake_.wait(lock, [this] { return stop_ || (written_ > durable_ && !syncFailed_); });
        if (written_ <= durable_ || syncFailed_) {
            if (stop_) return;
            continue;
        }
        const std::uint64_t target = written_;
        lock.unlock();
        // Everything written before this call is flushed by it, however many
        // turns it holds.
        const int failed = ::fdatasync(fd_) == 0 ? 0 : errno;
        lock.lock();
        if (failed != 0) {
            Fail(failed);
            syncFailed_ = true;
        } else {
            durable_ = target;
        }
        flushed_.notify_all();
    }
}

bool JournalFile::Flush() {
    std::unique_lock lock(mutex_);
    flushed_.wait(lock, [this] { return durable_ >= written_ || syncFailed_ || stop_; });
    return writeFailure_.empty() && syncFailure_.empty();
}

std::string JournalFile::Failure() const {
    std::lock_guard lock(mutex_);
    return writeFailure_.empty() ? syncFailure_ : writeFailure_;
}

std::uint64_t JournalFile::Written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

std::uint64_t JournalFile::Durable() const {
    std::lock_guard lock(mutex_);
    return durable_;
}

void JournalFile::Remove() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
    FlushFolder(path_);
}

}  // namespace velmor
