// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Saying a line and acting it out: the speech prefix, and the gesture rules
// that look for smileys and a few words in the bot's reply.
#include <string_view>

#include "ports/controls.h"
#include "ports/stage.h"

namespace velmor {

inline constexpr std::string_view kSpeechPrefix = "\\Vol=1\\";
inline constexpr std::string_view kMagicMessage = "Zaczarowane okienko Velmora :D";

void SpeakLine(Stage& stage, std::string_view text);

// Logs a bot line (botName + ": " + line), then speaks it.
void SayLine(Stage& stage, Controls& controls, std::string_view botName, std::string_view line);

// May block for the waits of its timed sequences.
void AnimateLine(Stage& stage, Controls& controls, std::string_view line);

// Log, speak unless the line begins with ':', act out.
void SayReply(Stage& stage, Controls& controls, std::string_view botName, std::string_view line);

}  // namespace velmor
