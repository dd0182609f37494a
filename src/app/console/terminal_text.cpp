// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/console/terminal_text.h"

namespace velmor::console {

// Copies the text byte by byte into a new string, swapping control characters for visible ones. A
// line feed is swapped too, and the result can outgrow the input, since one control byte becomes
// three.
std::string ShownOnTerminal(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            // ESC (0x1B) gives E2 90 9B, which is U+241B; DEL gives E2 90 A1.
            const unsigned picture = byte == 0x7F ? 0x21 : byte;   // U+2400 + byte, U+2421 for DEL
            shown += '\xE2';
            shown += static_cast<char>(0x90);
            shown += static_cast<char>(0x80 + picture);
        } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            shown += "\xEF\xBF\xBD";
            // Skips the pair's second byte, which would be invalid UTF-8 if copied alone.
            ++i;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

}  // namespace velmor::console
