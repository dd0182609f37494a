// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Checks a knowledge folder (dict.ai, generate.ai, imiona.ai) for entries the
// bot can never use as their author meant: keys that cannot match or that an
// earlier key always takes first, broken reply lists, unknown placeholders,
// damaged word-chain numbers and names that can never be found; and replies
// that would fail someone in distress: echoes in entries about dying or harm,
// and replies of the crisis section that name no help line.
#include <optional>
#include <string>
#include <string_view>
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

// How an editor saved a knowledge file. Windows-1250 text with Polish
// letters is almost never well-formed UTF-8, and UTF-8 with nothing beyond
// ASCII reads the same either way, so it counts as Windows-1250.
enum class SavedAs { Windows1250, Utf8, Utf8WithMark, BareLf };
SavedAs HowSaved(std::string_view bytes);
inline bool SavedAsUtf8(SavedAs how) { return how == SavedAs::Utf8 || how == SavedAs::Utf8WithMark; }

// A file saved as UTF-8 or, for the dictionary, with bare LF line ends: one
// finding saying so and how to bring it back, or none. folder is the folder
// as the user named it, for the command that mends it. For a file in UTF-8
// the other checks would only say it again in other words (missing
// markers, letters that never match), so they are best left out.
std::optional<Finding> CheckEncoding(const std::string& file, std::string_view bytes, const std::string& folder);

std::vector<Finding> CheckDictionary(const std::vector<Text>& lines);
std::vector<Finding> CheckGenerator(const std::vector<Text>& lines);
std::vector<Finding> CheckNames(const std::vector<Text>& lines);

}  // namespace velmor::lint
