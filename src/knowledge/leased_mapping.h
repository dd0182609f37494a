// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A read-only mapping of a file that keeps what was mapped.
//
// The tables refer into a loaded file's bytes for as long as the program
// runs. Under a plain mapping, another program opening the file for writing
// (an editor saving in place) would change those bytes, and truncating it
// would take them away (SIGBUS on the next look-up). A read lease makes the
// kernel tell this process first and hold the other program's open back
// until the lease is given up; the mapping is then replaced, at the same
// address, by a private copy of what it held, and the lease given up. The
// tables go on with the bytes they loaded, as if the file had been read.
//
// Where no lease can be had (the file is open for writing elsewhere, it
// belongs to another user, its file system keeps no leases) there is no
// mapping: the caller reads the file instead.
#include <cstddef>
#include <memory>
#include <string_view>

namespace velmor {

class LeasedMapping {
public:
    // Maps the first size bytes (size > 0) of fd, a regular file opened
    // read-only, and takes a read lease on it; null when either cannot be
    // had. The mapping keeps a descriptor of its own; fd stays the caller's.
    static std::unique_ptr<LeasedMapping> Map(int fd, std::size_t size);
    ~LeasedMapping();
    LeasedMapping(const LeasedMapping&) = delete;
    LeasedMapping& operator=(const LeasedMapping&) = delete;

    std::string_view bytes() const;
    // Whether another program's write made the mapping a private copy.
    bool Copied() const;
    // Lets the pages wholly inside [offset, offset + length) go from this
    // process's memory: they stay in the page cache, and the next read of
    // them maps them again. Nothing once the mapping is a copy.
    void Release(std::size_t offset, std::size_t length) const;

private:
    explicit LeasedMapping(int slot) : slot_(slot) {}
    int slot_;
};

}  // namespace velmor
