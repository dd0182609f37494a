// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/console/bounded_lines.h"

#include <algorithm>

namespace velmor::console {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Longer than the bound, not counting one CR that ends the line.
bool TooLong(const std::string& line, std::size_t longest) {
    const std::size_t length = !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
    return length > longest;
}

// Keeps at most longest bytes, never half a UTF-8 character: the cut backs
// off to the start of the character it would split (at most three bytes).
void CutAt(std::string& line, std::size_t longest) {
    std::size_t keep = std::min(longest, line.size());
    for (int back = 0; back < 3 && keep > 0 && keep < line.size() && IsContinuation(line[keep]); ++back) --keep;
    line.resize(keep);
}

}  // namespace

void BoundedLines::Append(std::string_view bytes) {
    // Room for the bound, one CR and one byte to tell where to cut.
    const std::size_t room = longest_ + 2;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, lf);
        if (current_.size() < room) {
            current_.append(piece.substr(0, room - current_.size()));
        }
        if (piece.size() > 0 && current_.size() >= room) dropping_ = true;
        if (lf == std::string_view::npos) break;
        Finish();
        bytes.remove_prefix(lf + 1);
    }
}

void BoundedLines::Finish() {
    TakenLine line;
    line.cut = dropping_ || TooLong(current_, longest_);
    if (line.cut) CutAt(current_, longest_);
    line.text.swap(current_);
    current_.clear();
    dropping_ = false;
    ready_.push_back(std::move(line));
}

bool BoundedLines::Take(TakenLine& line) {
    if (ready_.empty()) return false;
    line = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

bool BoundedLines::TakeLast(TakenLine& line) {
    if (Take(line)) return true;
    if (current_.empty() && !dropping_) return false;
    Finish();
    return Take(line);
}

bool BoundLine(std::string& line, std::size_t longest) {
    if (!TooLong(line, longest)) return false;
    CutAt(line, longest);
    return true;
}

}  // namespace velmor::console
