#pragma once
// Checks a knowledge folder (dict.ai, generate.ai, imiona.ai) for entries the
// bot can never use as their author meant: keys that cannot match or that an
// earlier key always takes first, broken reply lists, unknown placeholders,
// damaged word-chain numbers and names that can never be found; and replies
// that would fail someone in distress: echoes in entries about dying or harm,
// and replies of the crisis section that name no help line.
#include <string>
#include <vector>

#include "text/text.h"

namespace velmor::lint {

// The comment line that opens the crisis section; it runs to the next line
// that begins with "//".
inline constexpr std::string_view kCrisisMarker = "//-- Pomoc w kryzysie";

struct Finding {
    std::string file;
    std::size_t line = 0;  // 1-based
    std::string message;
};

std::vector<Finding> CheckDictionary(const std::vector<Text>& lines);
std::vector<Finding> CheckGenerator(const std::vector<Text>& lines);
std::vector<Finding> CheckNames(const std::vector<Text>& lines);

}  // namespace velmor::lint
