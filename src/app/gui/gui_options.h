#pragma once
// The command line of velmor, the window.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmor::gui {

struct GuiOptions {
    std::optional<std::string> dataDir;
    bool userData = false;
    bool journal = true;
    std::optional<std::uint64_t> seed;
    bool help = false;
    bool version = false;
};

struct GuiParseResult {
    GuiOptions options;
    std::string error;  // empty when the command line is good
};

GuiParseResult ParseGuiOptions(const std::vector<std::string>& args);
const char* GuiUsage();

}  // namespace velmor::gui
