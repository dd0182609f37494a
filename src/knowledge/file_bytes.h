// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The bytes of a knowledge file read whole, shared by every table that
// refers into them (copies of a table, the journal's base of a session).
// A large regular file is mapped read-only under a read lease where the
// system allows it (LeasedMapping: another program opening the file for
// writing gets a private copy made first), so a load neither zero-fills
// fresh memory nor copies the file; a small one, or one that cannot be
// mapped so, is read into memory that is not cleared first. Bytes made in
// memory (a test's text, a file just saved) are held as well. The bot's own
// saves replace a file by a rename, which leaves a mapped one whole.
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

    // Files at least this long are mapped: below it a read costs less than
    // setting up the mapping and its lease, and the few mappings a process
    // may lease are kept for the files where they pay.
    static constexpr std::size_t kMapFrom = std::size_t{1} << 20;

    // Raises "Cannot open file <name>" when the file cannot be read or is no
    // regular file (a FIFO, device or socket is refused at once).
    static FileBytes Read(const NamedFile& file);

    std::string_view view() const { return view_; }
    const char* data() const { return view_.data(); }
    std::size_t size() const { return view_.size(); }
    bool Mapped() const;

    // Gives back the memory of the whole pages inside [from, to) of a mapped
    // file: the bytes stay what they were, read again from the system's file
    // cache when next touched. Bytes in memory stay as they are.
    void Release(std::size_t from, std::size_t to) const;

    // Calls visit(stretch) for the bytes in order, a stretch at a time,
    // giving each back once visited: a pass over a mapped file that leaves
    // none of it in the process's memory.
    template <class Visit>
    void PassOver(Visit visit) const {
        constexpr std::size_t kStretch = std::size_t{1} << 20;
        for (std::size_t at = 0; at < size(); at += kStretch) {
            const std::size_t to = at + kStretch < size() ? at + kStretch : size();
            visit(view_.substr(at, to - at));
            Release(at, to);
        }
    }

private:
    struct Store;
    std::shared_ptr<const Store> store_;
    std::string_view view_;
};

}  // namespace velmor
