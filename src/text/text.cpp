// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "text/text.h"

#include <algorithm>
#include <charconv>

namespace velmor {

std::size_t Pos(std::string_view needle, std::string_view text) {
    // std::string_view::find reports an empty needle at offset 0, which would come out as position
    // 1. Returning 0 here also makes Contains false and ReplaceFirst a no-op for an empty needle.
    if (needle.empty()) return 0;
    const std::size_t at = text.find(needle);
    return at == std::string_view::npos ? 0 : at + 1;
}

bool Contains(std::string_view text, std::string_view needle) { return Pos(needle, text) != 0; }

bool BeginsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

Text Copy(std::string_view text, long long start, long long count) {
    // Positions before the text use up part of count: Copy("abcdef", -1, 4) covers positions -1 to
    // 2, so count drops to 2 and the result is "ab".
    if (start < 1) {
        count += start - 1;
        start = 1;
    }
    const long long size = static_cast<long long>(text.size());
    if (count <= 0 || start > size) return {};
    count = std::min(count, size - start + 1);
    return Text(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

void Delete(Text& text, long long start, long long count) {
    const long long size = static_cast<long long>(text.size());
    // Unlike Copy, a start below 1 removes nothing at all; it isn't moved up to the first
    // character.
    if (start < 1 || start > size || count <= 0) return;
    count = std::min(count, size - start + 1);
    text.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

void Insert(Text& text, long long pos, std::string_view what) {
    const long long size = static_cast<long long>(text.size());
    pos = std::clamp(pos, 1LL, size + 1);
    text.insert(static_cast<std::size_t>(pos - 1), what);
}

bool ReplaceFirst(Text& text, std::string_view from, std::string_view to) {
    const std::size_t p = Pos(from, text);
    if (p == 0) return false;
    text.replace(p - 1, from.size(), to);
    return true;
}

std::optional<std::uint64_t> ParseDecimal(std::string_view text) {
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit without an error, so "12a" is caught only by ptr
    // falling short of the end. A value over 64 bits sets ec.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view KeyOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    // The result is a view into line and lives no longer than its bytes. "=x" and a line without
    // "=" both give an empty key.
    return eq == std::string_view::npos ? std::string_view{} : line.substr(0, eq);
}

std::string_view ReplyListOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view{} : line.substr(eq + 1);
}

}  // namespace velmor
