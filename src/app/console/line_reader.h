#pragma once
// Reads stdin one line at a time (without its LF), each bounded in length.
// On a terminal the idle prompts come while it waits.
#include <functional>
#include <string>

#include "app/console/bounded_lines.h"

namespace velmor::console {

// The one warning for a line cut at the bound, on stderr.
void WarnCutLine();

class LineReader {
public:
    LineReader();
    bool interactive() const { return interactive_; }

    // False at end of input or when a stop was requested. While waiting on a
    // terminal, onIdle runs each time millisecondsToIdle() runs out.
    bool Next(std::string& line, const std::function<int()>& millisecondsToIdle, const std::function<void()>& onIdle);

private:
    bool interactive_;
    bool eof_ = false;
    BoundedLines lines_;
};

}  // namespace velmor::console
