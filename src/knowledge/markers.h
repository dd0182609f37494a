// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The marker lines of dict.ai, found ignoring letter case.
#include <optional>
#include <string_view>

#include "text/case_fold.h"

namespace velmor {

inline constexpr std::string_view kGeneralMarker = "//Na koniec og\xF3lne";
inline constexpr std::string_view kCurseMarker = "//Przeklenstwa";
inline constexpr std::string_view kBotQuestionMarker = "//Pytania komputera";
inline constexpr std::string_view kLearnedMarker = "//Dodatkowo wyuczone";
// Open the sections tied to what the bot said: each runs to the next line
// beginning with "//" that is no "//-- " heading. The follow-up section
// answers after a help reply; a rejoinder section ("//Po: text") in the
// turn right after the bot said something holding text.
inline constexpr std::string_view kFollowUpMarker = "//Po pomocy";
inline constexpr std::string_view kRejoinderMarker = "//Po: ";

// The text of a rejoinder marker line, or nothing for any other line.
inline std::optional<std::string_view> RejoinderText(std::string_view line) {
    if (line.size() <= kRejoinderMarker.size() ||
        !EqualsIgnoreCase(line.substr(0, kRejoinderMarker.size()), kRejoinderMarker)) {
        return std::nullopt;
    }
    return line.substr(kRejoinderMarker.size());
}

}  // namespace velmor
