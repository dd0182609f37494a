// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Reads stdin one line at a time (without its LF), each bounded in length.
// On a terminal the idle prompts come while it waits.
#include <functional>
#include <string>

#include "app/console/bounded_lines.h"

namespace velmor::console {

// The one warning for a line cut at the bound, on stderr.
void WarnCutLine();

// Where the console's input lines come from: stdin as it is, or the line
// editor on a terminal.
class InputLines {
public:
    virtual ~InputLines() = default;
    // False at end of input or when a stop was requested. While waiting on a
    // terminal, onIdle runs each time millisecondsToIdle() runs out.
    virtual bool Next(std::string& line, const std::function<int()>& millisecondsToIdle,
                      const std::function<void()>& onIdle) = 0;
};

class LineReader final : public InputLines {
public:
    LineReader();

    bool Next(std::string& line, const std::function<int()>& millisecondsToIdle,
              const std::function<void()>& onIdle) override;

private:
    bool interactive_;
    bool eof_ = false;
    BoundedLines lines_;
};

}  // namespace velmor::console
