// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/terminal_text.h"

#include <unistd.h>

namespace velmor::frontend {

// Makes text harmless to show by replacing control characters, but only when the stream is a
// terminal. WriteShown gets its bytes from ShownOn, which splits the text at line feeds and passes
// each piece through ShownOnTerminal, a byte-by-byte scan of the UTF-8.
std::string ShownOnTerminal(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            const unsigned picture = byte == 0x7F ? 0x21 : byte;  // U+2400 + byte, U+2421 for DEL
            shown += '\xE2';
            shown += static_cast<char>(0x90);
            // The pictures share their first two UTF-8 bytes, and the last is 0x80 plus the
            // offset: ESC (0x1B) becomes E2 90 9B, DEL with 0x21 becomes E2 90 A1.
            shown += static_cast<char>(0x80 + picture);
        } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            // C1 controls take two bytes in UTF-8, C2 80 to C2 9F; one U+FFFD stands for the pair,
            // so the second byte is skipped.
            shown += "\xEF\xBF\xBD";
            ++i;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

std::string ShownOn(std::FILE* stream, std::string_view utf8) {
    if (::isatty(::fileno(stream)) != 1) return std::string(utf8);
    // The text's own line breaks stay breaks.
    std::string shown;
    // ShownOnTerminal would turn a line feed into a picture as well, so it never gets one. Text
    // ending in a line feed leaves an empty last piece, which adds nothing and ends the loop.
    while (true) {
        const std::size_t end = utf8.find('\n');
        shown += ShownOnTerminal(utf8.substr(0, end));
        if (end == std::string_view::npos) return shown;
        shown += '\n';
        utf8.remove_prefix(end + 1);
    }
}

bool WriteShown(std::FILE* stream, std::string_view utf8) {
    const std::string shown = ShownOn(stream, utf8);
    return std::fwrite(shown.data(), 1, shown.size(), stream) == shown.size();
}

}  // namespace velmor::frontend
