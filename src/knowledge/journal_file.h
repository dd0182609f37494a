// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The journal on disk: records are written at once (so that a kill cannot
// lose what was written) and made durable by a thread of its own, which
// flushes whatever has been written since its last flush in one fdatasync
// (group commit), so the turn never waits for the disk. A write that fails
// (a full disk) is cut back to where the file stood, so the file always ends
// with a whole record, and the next Append tries again. A flush that fails
// is not tried again (what it held may be lost in a power cut, and a later
// flush cannot tell), but writes go on: a kill still loses nothing written.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace velmor {

// The longest journal a start reads: a longer one (no session writes one)
// is kept aside unread, so that it cannot make every start run out of memory.
inline constexpr std::uint64_t kLongestJournal = std::uint64_t{512} << 20;

class JournalFile {
public:
    // Creates path anew (0600, failing when anything stands there) with first
    // (the header), flushed with its folder before this returns. Gives null
    // and the reason when it cannot.
    static std::unique_ptr<JournalFile> Create(const std::string& path, std::string_view first, std::string& error);
    // Opens the journal at path to write on after its first keep bytes (the
    // rest, a torn or damaged tail, is cut off and the cut flushed). Gives
    // null and the reason when it cannot.
    static std::unique_ptr<JournalFile> Continue(const std::string& path, std::uint64_t keep, std::string& error);
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Writes bytes whole and asks for a flush; false when they could not be
    // written (none of them is then in the file).
    bool Append(std::string_view bytes);
    // Waits until everything appended is on disk; false when a write or a
    // flush has failed.
    bool Flush();
    // Why the file does not take what it is given, as the system's error
    // text: the last write's failure, or a flush's; "" while it works.
    std::string Failure() const;
    // Bytes in the file, and how many of them are known to be on disk.
    std::uint64_t Written() const;
    std::uint64_t Durable() const;
    // Closes and deletes the file (and flushes its folder).
    void Remove();

private:
    // size: the bytes already in the file, all of them on disk.
    JournalFile(std::string path, int fd, std::uint64_t size);
    // The file for fd, or null with the reason (fd then closed).
    static std::unique_ptr<JournalFile> Made(const std::string& path, int fd, std::uint64_t size, std::string& error);
    void Writer();
    void Fail(int error);

    const std::string path_;
    int fd_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable flushed_;
    std::uint64_t written_ = 0;  // bytes appended
    std::uint64_t durable_ = 0;  // bytes known to be on disk
    bool stop_ = false;
    bool syncFailed_ = false;  // no flush is tried after one failed
    bool broken_ = false;      // a failed write could not be cut back: nothing more is written
    std::string writeFailure_;
    std::string syncFailure_;
    std::thread writer_;
};

}  // namespace velmor
