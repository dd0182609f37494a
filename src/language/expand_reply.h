// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Fills in a reply alternative: names, feminine endings, echoes of the input
// (persons swapped) and, when the bot is very angry, insults.
#include <array>
#include <cstdint>
#include <string_view>

#include "ports/random.h"
#include "text/text.h"

namespace velmor {

inline constexpr std::array<std::string_view, 20> CurseWords = {
    "kurwo",       "huju",   "cioto", "cioto ruska", "pizdo",   "psie",   "zjebie", "cipo",   "kopo",
    "skurwysynie", "chuju",  "kurwa", "niedojebie",  "pojebie", "zjebie", "suko",   "szmato", "wypierdku mamuta",
    "kutasie",     "fjucie",
};

// What the bot says instead when the user asked it not to swear: mild words
// of the same kind (vocatives, so that a reply reads as well), as many as the
// curses, so that the same draws put a word in the same place. Windows-1250.
inline constexpr std::array<std::string_view, 20> MildWords = {
    "gapo",
    "\xB3obuzie",
    "marudo",
    "ciamajdo",
    "niezdaro",
    "gamoniu",
    "fajt\xB3"
    "apo",
    "ofermo",
    "m\xB9"
    "dralo",
    "wa\xBFniaku",
    "leniuchu",
    "urwisie",
    "ciapo",
    "\xB3"
    "amago",
    "gadu\xB3o",
    "psotniku",
    "nicponiu",
    "\x9Cpiochu",
    "mruku",
    "zrz\xEA"
    "do",
};
// The oath that may open an angry reply, and its mild stand-in.
inline constexpr std::string_view kCursePrefix = "kurwa ";
inline constexpr std::string_view kMildPrefix = "kurcz\xEA ";

// The longest reply an expansion may produce. A reply that echoes the input
// twice ("#" and "$") doubles each time the user asks it back, so without a
// bound a few dozen turns would take all memory; no real line comes near it.
inline constexpr std::size_t kLongestReply = std::size_t{4} << 20;

struct ReplyContext {
    std::string_view BotName;
    std::string_view UserName;
    bool UserIsFemale = false;
    std::int32_t Mood = 0;
    Text& EchoText;
    Random& random;
    bool NoSwearing = false;  // the user's "Bez przekleństw": mild words instead of curses
};

// Marks a help reply (one that tells where to find help): it expands to
// nothing, the reply gets no insult, and the caller lifts a negative Mood to 0.
inline constexpr std::string_view kHelpTag = "{pomoc}";

// key is the matched line's key, markers included; input the normalised line.
// Returns true for a help reply: its first placeholder was kHelpTag.
bool ExpandReply(Text& reply, std::string_view key, std::string_view input, ReplyContext& context);

}  // namespace velmor
