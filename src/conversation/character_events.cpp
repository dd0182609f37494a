// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/character_events.h"

#include <array>
#include <string_view>

#include "conversation/speech.h"

namespace velmor {

// The idle prompt goes through SayLine with the bot's name, while the click and drag answers go
// straight to the stage. The 5 is the size of kIdlePrompts and must change with it.
void IdlePrompt(const ConversationState& state, Random& random, Controls& controls, Stage& stage) {
    SayLine(stage, controls, state.BotName, kIdlePrompts[static_cast<std::size_t>(random.Draw(5))]);
    stage.Play("GetAttention");
}

void AnswerClick(Stage& stage) {
    // "|" parts the alternatives; each carries its own volume tag because only one is spoken.
    stage.Speak("\\Vol=1\\hej uwazaj z tym kursorem|\\Vol=1\\gdzie mnie macasz? :P|\\Vol=1\\hej to laskocze!!");
}

void AnswerDrag(Stage& stage) {
    stage.Speak(
        "\\Vol=1\\czemu mnie przesuwasz??|\\Vol=1\\nie przesuwaj mnie, tam mi bylo dobrze|"
        "\\Vol=1\\wolalem juz tamto miejsce|\\Vol=1\\ja chce do domu!!");
}

}  // namespace velmor
