#pragma once
// The command line of velmor-console.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmor::console {

struct Options {
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> drawsFile;
    std::optional<std::string> agentLog;
    bool noWait = false;
    bool learn = true;
    bool randomQuestions = true;
    bool chainStepping = true;
    bool journal = true;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace velmor::console
