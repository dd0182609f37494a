// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/file_bytes.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "text/failure.h"

namespace velmor {

// Owns the bytes: a buffer from malloc (a read, not cleared first) or a
// string.
struct FileBytes::Store {
    char* buffer = nullptr;
    std::string text;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() { std::free(buffer); }
};

FileBytes::FileBytes(std::string bytes) {
    auto store = std::make_shared<Store>();
    store->text = std::move(bytes);
    view_ = store->text;
    store_ = std::move(store);
}

namespace {

// Reads fd to its end into a buffer from malloc, growing it when the file is
// longer than it said; nullptr with have unset on a failed read.
char* ReadAll(int fd, std::size_t expected, std::size_t& have) {
    std::size_t capacity = expected + 1;
    char* buffer = static_cast<char*>(std::malloc(capacity));
    if (buffer == nullptr) throw std::bad_alloc();
    have = 0;
    while (true) {
        if (have == capacity) {
            char* grown = static_cast<char*>(std::realloc(buffer, capacity * 2));
            if (grown == nullptr) {
                std::free(buffer);
                throw std::bad_alloc();
            }
            buffer = grown;
            capacity *= 2;
        }
        const ssize_t got = ::read(fd, buffer + have, capacity - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            std::free(buffer);
            return nullptr;
        }
        if (got == 0) return buffer;
        have += static_cast<std::size_t>(got);
    }
}

}  // namespace

FileBytes FileBytes::Read(const NamedFile& file) {
    // Without blocking, so that a FIFO in the file's place cannot hang the
    // open; only a regular file is read (a FIFO, device or socket would
    // block or never end).
    const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) FailCannotOpen(file.name);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        FailCannotOpen(file.name);
    }
    const std::size_t expected = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    auto store = std::make_shared<Store>();
    FileBytes bytes;
    // A file that says it is empty may still have bytes to read (as some
    // system files do): it is read to its end, whatever it said.
    std::size_t have = 0;
    char* buffer = nullptr;
    try {
        buffer = ReadAll(fd, expected, have);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    if (buffer == nullptr) FailCannotOpen(file.name);
    store->buffer = buffer;
    bytes.view_ = std::string_view(buffer, have);
    bytes.store_ = std::move(store);
    return bytes;
}

}  // namespace velmor
