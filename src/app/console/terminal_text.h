// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the chat may hold is whatever the knowledge files hold: an ESC or a
// BEL from dict.ai written to a terminal would be obeyed (clearing it,
// moving the cursor, changing its title). On a terminal, control characters
// are therefore shown as visible placeholders; a pipe or a file still gets
// the bytes exactly.
#include <string>
#include <string_view>

namespace velmor::console {

// utf8 with each C0 control but tab (ESC among them) and DEL shown as its
// Unicode control picture (U+2400 ... U+241F, U+2421), and each C1 control
// (U+0080 ... U+009F) as U+FFFD. Everything else is left as it is.
std::string ShownOnTerminal(std::string_view utf8);

}  // namespace velmor::console
