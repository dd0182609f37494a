// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The bytes of a knowledge file read whole, shared by every table that
// refers into them (copies of a table, the journal's base of a session).
//
// A file is read with plain reads into memory that is not cleared first,
// never mapped: the bot's own saves replace a file by a rename, but another
// program (an editor saving in place) may rewrite or cut the file while the
// bot runs, and a mapping would then change what the tables loaded or take
// the pages away under them. Read, the bytes stay what was loaded. Bytes
// made in memory (a test's text, a file just saved) are held as well.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "knowledge/named_file.h"

namespace velmor {

class FileBytes {
public:
    // No bytes at all.
    FileBytes() = default;
    // Bytes made in memory, taken over.
    explicit FileBytes(std::string bytes);

    // Raises "Cannot open file <name>" when the file cannot be read or is no
    // regular file (a FIFO, device or socket is refused at once).
    static FileBytes Read(const NamedFile& file);

    std::string_view view() const { return view_; }
    const char* data() const { return view_.data(); }
    std::size_t size() const { return view_.size(); }

    // Says a table is done with the bytes in [from, to) for now. The bytes
    // are in memory and stay as they are: there is nothing to give back.
    void Release(std::size_t, std::size_t) const {}

private:
    struct Store;
    std::shared_ptr<const Store> store_;
    std::string_view view_;
};

}  // namespace velmor
