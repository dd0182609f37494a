// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "text/utf8.h"

#include <array>
#include <unordered_map>

namespace velmor {
namespace {

// Code points of the bytes 0x80 to 0xFF. The five bytes the code page leaves
// undefined stand for the C1 control of the same number, so they survive a
// round trip through UTF-8. Eight to a line, laid out by hand.
// clang-format off
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,};
// clang-format on

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
    // Built on the first call and kept for the life of the program; the language makes this
    // initialisation of a local static happen once even when threads race to it.
    static const std::unordered_map<char32_t, unsigned char> table = [] {
        std::unordered_map<char32_t, unsigned char> t;
        for (int i = 0; i < 128; ++i) t.emplace(kHigh[i], static_cast<unsigned char>(0x80 + i));
        return t;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // The lead byte takes the bits above the low six, and each following byte takes six more.
        // For 0x0142, 0xC0 | 5 gives 0xC5 and 0x80 | 2 gives 0x82.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) out += c;
        else AppendUtf8(out, kHigh[b - 0x80]);
    }
    return out;
}

namespace {

// Decodes the sequence at utf8[i], moving i past it. On an ill-formed
// sequence it moves past its maximal subpart (the longest valid prefix of a
// sequence) and gives false.
bool DecodeOne(std::string_view utf8, std::size_t& i, char32_t& cp) {
    const std::size_t n = utf8.size();
    auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    // The caller must ensure i < utf8.size(), as this read isn't checked; the loops below test it
    // before each call.
    const unsigned char b = byteAt(i);
    if (b < 0x80) {
        cp = b;
        ++i;
        return true;
    }
    int need = 0;
    // The bounds of the second byte only; later bytes take the full 0x80 to 0xBF. The narrowed
    // ranges keep out overlong forms (after 0xE0 and 0xF0), surrogates (after 0xED) and values
    // above 0x10FFFF (after 0xF4). Lead bytes 0xC0, 0xC1, 0xF5 and up, and stray continuation
    // bytes, match no range and are skipped singly.
    unsigned char lo = 0x80, hi = 0xBF;
    // One line for each range of lead bytes.
    // clang-format off
    if (b >= 0xC2 && b <= 0xDF) { need = 1; cp = b & 0x1F; }
    else if (b == 0xE0) { need = 2; cp = b & 0x0F; lo = 0xA0; }
    else if (b >= 0xE1 && b <= 0xEC) { need = 2; cp = b & 0x0F; }
    else if (b == 0xED) { need = 2; cp = b & 0x0F; hi = 0x9F; }
    else if (b >= 0xEE && b <= 0xEF) { need = 2; cp = b & 0x0F; }
    else if (b == 0xF0) { need = 3; cp = b & 0x07; lo = 0x90; }
    else if (b >= 0xF1 && b <= 0xF3) { need = 3; cp = b & 0x07; }
    else if (b == 0xF4) { need = 3; cp = b & 0x07; hi = 0x8F; }
    else {
        ++i;
        return false;
    }
    // clang-format on
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
        if (j >= n) {
            ok = false;
            break;
        }
        const unsigned char c = byteAt(j);
        const unsigned char low = k == 0 ? lo : 0x80;
        const unsigned char high = k == 0 ? hi : 0xBF;
        // The offending byte is not consumed: j stays on it, so the next call reads it as a
        // possible start. E2 82 41 fails after two bytes, and the 41 still decodes as "A", which
        // FromUtf8 turns into "?A".
        if (c < low || c > high) {
            ok = false;
            break;
        }
        // Each continuation byte adds six bits: for E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // i has moved by at least one byte on success and failure alike, which is what ends the
    // callers' loops. After a failure cp may hold a partial value and must not be used.
    i = j;
    return ok;
}

// The byte of a code point, or -1 when Windows-1250 has none.
int ByteOf(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    const auto& reverse = ReverseTable();
    const auto found = reverse.find(cp);
    return found == reverse.end() ? -1 : found->second;
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const bool ok = DecodeOne(utf8, i, cp);
        // -1 lies outside the byte range 0 to 255, so one test covers both an ill-formed sequence
        // and a character without a byte. A NUL gives 0 and is kept as a character.
        const int byte = ok ? ByteOf(cp) : -1;
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

Windows1250Form ExactWindows1250(std::string_view utf8) {
    Windows1250Form form;
    form.text.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Counted before decoding, so on an early return column already names the failing
        // character. For "ab" followed by U+03B1, which has no byte here, the form holds text
        // "ab", column 3 and that character, with complete still false.
        ++form.column;
        char32_t cp = 0;
        if (!DecodeOne(utf8, i, cp)) {
            form.illFormed = true;
            return form;
        }
        const int byte = ByteOf(cp);
        if (byte < 0) {
            form.character = cp;
            return form;
        }
        form.text += static_cast<char>(byte);
    }
    form.complete = true;
    // column speaks only of a failure, so the count of converted characters is cleared on success;
    // empty input also ends here as complete.
    form.column = 0;
    return form;
}

bool IsWellFormedUtf8(std::string_view utf8) {
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < utf8.size()) {
        if (!DecodeOne(utf8, i, cp)) return false;
    }
    return true;
}

std::string Utf8Of(char32_t cp) {
    std::string out;
    AppendUtf8(out, cp);
    return out;
}

}  // namespace velmor
