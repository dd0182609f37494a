// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The one file format of the knowledge files and the log: Windows-1250 bytes,
// lines broken at CR, LF or CR LF, a NUL ending the text; written with CR LF
// after every line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/named_file.h"
#include "text/text.h"

namespace velmor {

// The text a file's bytes hold: everything before the first NUL.
std::string_view TextOfBytes(std::string_view bytes);

// Calls visit(line) for each line of text (no NUL in it) in order, each a
// view into text: one pass over the bytes, no copy.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit);
// How many lines ForEachLine visits.
std::size_t CountLines(std::string_view text);
// Room to reserve for the lines of text without a pass over all of it: the
// lines of its first part, scaled to its size, with headroom for the lines a
// conversation learns. Tables sized by it neither move while loading (unless
// the rest of the file has much shorter lines) nor when the first line is
// learned.
std::size_t LinesToReserve(std::string_view text);

std::vector<Text> SplitLines(std::string_view bytes);
// CR LF after every line; a CR, LF or NUL inside a line is written as a space,
// so that the file reads back as the same number of lines.
std::string JoinLines(const std::vector<Text>& lines);

// Raises "Cannot open file <name>" when the file cannot be read or is no
// regular file (a FIFO, device or socket is refused at once).
std::string ReadWholeFile(const NamedFile& file);
std::vector<Text> ReadLineFile(const NamedFile& file);

// Replaces path atomically: a temporary file in the same folder, flushed and
// renamed over the old one, then the folder flushed. A symbolic link is
// followed as the file's rule allows (see named_file.h) and its target
// replaced (the temporary file beside the target); a file of the data folder
// is never written through another link, nor into a folder other users can
// write to. A hard link is replaced by a file of its own. Mode, owner and
// group are kept where the process may keep them; a new file is 0600 (less
// under a stricter umask). A target that exists but may not be
// written, or is no regular file, stays protected. Any failure leaves the old
// file as it was, removes the temporary file and raises "Cannot create file
// <name>"; a folder that cannot be flushed after the rename fails the same
// way, with the new file in place.
void WriteWholeFile(const NamedFile& file, std::string_view bytes);

// What a producer appends a file's bytes to, written out a piece at a time
// so the whole file is never held at once.
class SaveBuffer {
public:
    std::string text;
    // Writes text out once it has grown past a piece's size.
    void Spill() {
        if (text.size() >= kPiece) Write();
    }

private:
    friend void WriteWholeFileInPieces(const NamedFile&, const std::function<void(SaveBuffer&)>&);
    static constexpr std::size_t kPiece = 1 << 20;
    explicit SaveBuffer(int fd) : fd_(fd) { text.reserve(kPiece + (1 << 16)); }
    void Write();
    int fd_;
};

// WriteWholeFile with the bytes appended by produce, with the same safety:
// a failure anywhere leaves the old file as it was.
void WriteWholeFileInPieces(const NamedFile& file, const std::function<void(SaveBuffer&)>& produce);
void WriteLineFile(const NamedFile& file, const std::vector<Text>& lines);

// The temporary files of a save are named this and six random characters.
inline constexpr std::string_view kSaveTempPrefix = ".velmor-save-";
// Removes the temporary files a killed save left in folder (the user's own
// only). Only safe while no other process saves there (the folder lock is
// held).
void RemoveLeftoverSaves(const std::filesystem::path& folder);

// Appends line and CR LF to out as JoinLines writes a line.
void AppendJoinedLine(std::string& out, std::string_view line);
// Whether text holds a CR, LF or NUL.
bool HoldsBreakOrNul(std::string_view text);
// Writes each CR, LF and NUL in [begin, end) as a space, as JoinLines does.
void CleanLineBytes(char* begin, char* end);

namespace detail {
// Where the line that starts at from ends: the first CR or LF at or after
// from, or text.size().
std::size_t LineEnd(std::string_view text, std::size_t from);
}  // namespace detail

template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n) {
        std::size_t end = detail::LineEnd(text, start);
        visit(text.substr(start, end - start));
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') end += 2;
        else if (end < n) end += 1;
        start = end;
    }
}

}  // namespace velmor
