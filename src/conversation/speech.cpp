// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/speech.h"

#include "text/text.h"

namespace velmor {
namespace {

// botName + ": " + line, built in one piece.
Text BotLine(std::string_view botName, std::string_view line) {
    Text text;
    // The 2 is for ": ", so "Velmor" and "tak" reserve 6 + 2 + 3 = 11 characters and the appends
    // need no second allocation.
    text.reserve(botName.size() + 2 + line.size());
    text.append(botName).append(": ").append(line);
    return text;
}

}  // namespace

// The prefix is added here, on the way to the stage, so it does not show in the log lines the
// callers write.
void SpeakLine(Stage& stage, std::string_view text) { stage.Speak(Text(kSpeechPrefix) + Text(text)); }

void SayLine(Stage& stage, Controls& controls, std::string_view botName, std::string_view line) {
    controls.AppendLog(BotLine(botName, line));
    SpeakLine(stage, line);
}

void AnimateLine(Stage& stage, Controls& controls, std::string_view line) {
    // This case ends the method, so no smiley or word rule below adds a gesture; its waits come to
    // 14000.
    if (Contains(line, "<puff>")) {
        stage.Play("DoMagic1");
        stage.Wait(6000);
        stage.Dialog(Text(kMagicMessage));
        controls.ShowMessage(Text(kMagicMessage));
        stage.Wait(3000);
        stage.Play("Greet");
        stage.Wait(5000);
        return;
    }
    // The smiley tests are separate ifs: ":) :(" plays "Pleased", then "Sad", and the chain below
    // may still add its own gesture.
    if (Contains(line, ":)")) stage.Play("Pleased");
    if (Contains(line, ":D")) stage.Play("Pleased");
    if (Contains(line, "^_^")) stage.Play("Pleased");
    if (Contains(line, ":(")) stage.Play("Sad");
    if (Contains(line, ":/")) stage.Play("Sad");
    if (Contains(line, ":P") || Contains(line, "jestes")) stage.Play("LookLeft");

    // From here the first match wins, so order matters: "nie umiem" reaches " umie" before "nie"
    // and plays "DoMagic1", not "Decline".
    if (BeginsWith(line, "tak") || BeginsWith(line, "no")) {
        stage.Play("Acknowledge");
    } else if (Contains(line, ":*")) {
        stage.Play("LookDown");
        stage.Wait(3000);
        stage.Play("Pleased");
        stage.Wait(3000);
        stage.Play("Uncertain");
        stage.Wait(3000);
        stage.Play("Pleased");
        stage.Wait(1000);
        stage.Stop();
    } else if (Contains(line, "hah") || Contains(line, "heh")) {
        stage.Play("Pleased");
        stage.Wait(3000);
    } else if (Contains(line, " umie")) {
        stage.Play("DoMagic1");
    } else if (BeginsWith(line, "aha")) {
        stage.Play("Acknowledge");
    } else if (BeginsWith(line, "nie")) {
        stage.Play("Decline");
    } else if (Contains(line, "przyszlosc")) {
        stage.Play("Search");
    } else if (Contains(line, " ty ")) {
        stage.Play("GestureDown");
    } else if (Contains(line, "pap")) {
        stage.Play("Wave");
    } else if (Contains(line, "..")) {
        // Reached only when nothing above matched: "aha.." gives "Acknowledge".
        stage.Play("Think");
    }
}

void SayReply(Stage& stage, Controls& controls, std::string_view botName, std::string_view line) {
    controls.AppendLog(BotLine(botName, line));
    // A reply such as ":) hej" stays wholly unspoken, though logged and acted out; LongReply calls
    // SayLine instead to avoid this test.
    if (!BeginsWith(line, ":")) SpeakLine(stage, line);
    AnimateLine(stage, controls, line);
}

}  // namespace velmor
