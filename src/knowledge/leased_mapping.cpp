// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/leased_mapping.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace velmor {
namespace {

// A lease break arrives as a signal, on whichever thread the kernel picks,
// so what its handler needs lies where a handler can reach it: a slot per
// live mapping, claimed and given up with atomic steps only. This is the
// one process-wide table of the engine, and it can only be one: a signal's
// handler is the process's.
enum State : int {
    kFree,
    kOpening,    // being filled in by Map
    kLive,       // mapped from the file, lease held
    kCopying,    // the handler is making the private copy
    kCopied,     // a private copy; no lease
    kClosing,    // being taken down
};

struct Slot {
    std::atomic<int> state{kFree};
    // Threads giving pages back at this moment: they may do so side by
    // side, but a copy waits until none is left, and none starts once a copy
    // has begun.
    std::atomic<int> releasing{0};
    std::atomic<int> fd{-1};
    char* base = nullptr;  // set while kOpening, read once kLive
    std::size_t size = 0;
};

constexpr int kSlots = 8;
Slot g_slots[kSlots];

int LeaseSignal() { return SIGRTMIN + 4; }

std::size_t PageSize() {
    static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

// The mapping's bytes copied into private memory that takes its place at
// the same address, so that every view into it stays good.
bool CopyInPlace(const Slot& slot) {
    void* copy = ::mmap(nullptr, slot.size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED) return false;
    std::memcpy(copy, slot.base, slot.size);
    ::mprotect(copy, slot.size, PROT_READ);
    if (::mremap(copy, slot.size, slot.size, MREMAP_MAYMOVE | MREMAP_FIXED, slot.base) == MAP_FAILED) {
        ::munmap(copy, slot.size);
        return false;
    }
    return true;
}

// Moves slot from kLive to next, then waits out the page releases under way
// on other threads; false when the slot was in any other state.
bool TakeLive(Slot& slot, int next) {
    int seen = kLive;
    while (!slot.state.compare_exchange_weak(seen, next)) {
        if (seen != kLive) return false;
    }
    while (slot.releasing.load() != 0) {
    }
    return true;
}

void OnLeaseBreak(int, siginfo_t* info, void*) {
    const int savedErrno = errno;
    for (Slot& slot : g_slots) {
        if (slot.fd.load() != info->si_fd || !TakeLive(slot, kCopying)) continue;
        // Without a copy (no memory for one) the lease is given up all the
        // same: holding it would only keep the other program waiting.
        const bool copied = CopyInPlace(slot);
        ::fcntl(slot.fd.load(), F_SETLEASE, F_UNLCK);
        slot.state.store(copied ? kCopied : kLive);
    }
    errno = savedErrno;
}

void InstallHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = OnLeaseBreak;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(LeaseSignal(), &action, nullptr);
    });
}

// The lease signal held back on this thread while it lives.
class LeaseSignalBlocked {
public:
    LeaseSignalBlocked() {
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, LeaseSignal());
        ::pthread_sigmask(SIG_BLOCK, &block, &previous_);
    }
    ~LeaseSignalBlocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    LeaseSignalBlocked(const LeaseSignalBlocked&) = delete;
    LeaseSignalBlocked& operator=(const LeaseSignalBlocked&) = delete;

private:
    sigset_t previous_;
};

// Unmaps a live or copied slot and frees it. Waits out a copy in progress
// on another thread; on this one none can start once the slot is closing.
void EndSlot(Slot& slot) {
    int seen = slot.state.load();
    while (!(seen == kLive || seen == kCopied) || !slot.state.compare_exchange_weak(seen, kClosing)) {
        seen = slot.state.load();
    }
    while (slot.releasing.load() != 0) {
    }
    ::close(slot.fd.exchange(-1));  // gives up the lease too
    ::munmap(slot.base, slot.size);
    slot.base = nullptr;
    slot.size = 0;
    slot.state.store(kFree);
}

}  // namespace

std::unique_ptr<LeasedMapping> LeasedMapping::Map(int fd, std::size_t size) {
    if (size == 0) return nullptr;
    InstallHandler();
    int index = 0;
    for (; index < kSlots; ++index) {
        int seen = kFree;
        if (g_slots[index].state.compare_exchange_strong(seen, kOpening)) break;
    }
    if (index == kSlots) return nullptr;
    Slot& slot = g_slots[index];
    auto giveUp = [&](int own) {
        if (own >= 0) ::close(own);
        slot.state.store(kFree);
        return nullptr;
    };
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return giveUp(-1);
    void* base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, own, 0);
    if (base == MAP_FAILED) return giveUp(own);
    slot.base = static_cast<char*>(base);
    slot.size = size;
    slot.fd.store(own);
    // The lease last: from here on a break finds everything in place.
    slot.state.store(kLive);
    if (::fcntl(own, F_SETSIG, LeaseSignal()) != 0 || ::fcntl(own, F_SETLEASE, F_RDLCK) != 0) {
        EndSlot(slot);
        return nullptr;
    }
    // The lease names this thread as the one to tell; files are mapped on
    // workers that end long before another program writes, so the process
    // is told instead (any of its threads takes the signal).
    const f_owner_ex process{F_OWNER_PID, ::getpid()};
    if (::fcntl(own, F_SETOWN_EX, &process) != 0) {
        EndSlot(slot);
        return nullptr;
    }
    // Cut shorter between the caller's look at its size and the lease: the
    // mapping's end would lie past the file's. Under the lease it can no
    // longer shrink unseen.
    struct stat info {};
    if (::fstat(own, &info) != 0 || info.st_size < 0 || static_cast<std::size_t>(info.st_size) < size) {
        EndSlot(slot);
        return nullptr;
    }
    return std::unique_ptr<LeasedMapping>(new LeasedMapping(index));
}

LeasedMapping::~LeasedMapping() { EndSlot(g_slots[slot_]); }

std::string_view LeasedMapping::bytes() const {
    const Slot& slot = g_slots[slot_];
    return {slot.base, slot.size};
}

bool LeasedMapping::Copied() const { return g_slots[slot_].state.load() == kCopied; }

void LeasedMapping::Release(std::size_t offset, std::size_t length) const {
    Slot& slot = g_slots[slot_];
    if (offset >= slot.size) return;
    length = std::min(length, slot.size - offset);
    const std::size_t page = PageSize();
    const std::size_t begin = (offset + page - 1) / page * page;
    const std::size_t end = offset + length == slot.size ? offset + length : (offset + length) / page * page;
    if (begin >= end) return;
    // Given back while the handler cannot run here: on a copy the same call
    // would zero the pages.
    const LeaseSignalBlocked blocked;
    slot.releasing.fetch_add(1);
    if (slot.state.load() == kLive) ::madvise(slot.base + begin, end - begin, MADV_DONTNEED);
    slot.releasing.fetch_sub(1);
}

}  // namespace velmor
