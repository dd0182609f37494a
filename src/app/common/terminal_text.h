// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the chat may hold is whatever the knowledge files hold: an ESC or a
// BEL from dict.ai written to a terminal would be obeyed (clearing it,
// moving the cursor, changing its title). On a terminal, control characters
// are therefore shown as visible placeholders; a pipe or a file still gets
// the bytes exactly. Every program writes what may come from a file so.
#include <cstdio>
#include <string>
#include <string_view>

namespace velmor::frontend {

// utf8 with each C0 control but tab (ESC among them) and DEL shown as its
// Unicode control picture (U+2400 ... U+241F, U+2421), and each C1 control
// (U+0080 ... U+009F) as U+FFFD. Everything else is left as it is.
std::string ShownOnTerminal(std::string_view utf8);

// utf8 as it is to be written to stream: on a terminal, each of its lines
// as ShownOnTerminal shows it (the LF between them kept); elsewhere the
// bytes themselves.
std::string ShownOn(std::FILE* stream, std::string_view utf8);
// Writes ShownOn(stream, utf8); false when the write failed.
bool WriteShown(std::FILE* stream, std::string_view utf8);

}  // namespace velmor::frontend
