#pragma once
// Reads stdin one line at a time (without its LF). On a terminal the idle
// prompts come while it waits.
#include <functional>
#include <string>

namespace velmor::console {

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
    std::string buffer_;
    std::size_t scanned_ = 0;
};

}  // namespace velmor::console
