// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/name_dialogue.h"

#include <array>

#include "conversation/speech.h"

namespace velmor {

// Handles the exchange about the user's name, which spans two turns. The first logs a randomly
// chosen question and sets AwaitingName; a later one passes the reply, with the result of the
// names look-up, to the reading half. That ends in a refusal, a known name, a question put back to
// the bot or an unknown name, and only the refusal returns true.
void AskName(ConversationState& state, Random& random, Controls& controls, Stage& stage) {
    static constexpr std::array<std::string_view, 4> kQuestions = {
        "Velmor: jak sie nazywasz?", "Velmor: jak masz na imie?", "Velmor: podaj mi swoje imie",
        "Velmor: przedstaw sie",
    };
    controls.AppendLog(Text(kQuestions[static_cast<std::size_t>(random.Draw(4))]));
    controls.AppendLog("");
    stage.Play("GetAttention");
    state.AwaitingName = true;
    controls.ClearInput();
}

bool AnswerName(ConversationState& state, Random& random, Controls& controls, Stage& stage, std::string_view input,
                const KnownName& known) {
    Text name;

    // Input without a space is taken whole as the name and settles the matter, even if the look-up
    // did not find it.
    if (input.find(' ') == std::string_view::npos) {
        name = Text(input);
        state.UserName = name;
        state.AwaitingName = false;
        state.NameSettled = true;
        controls.ClearInput();
    }
    if (known.found) name = known.name;

    if (Contains(input, "nie")) {
        state.AwaitingName = false;
        state.NameSettled = true;
        return true;
    }

    const Text introduction = "ja jestem " + state.BotName;
    if (known.found) {
        Text comment;
        switch (random.Draw(4)) {
            case 0: comment = name + " to bardzo ladne imie :D"; break;
            case 1: comment = "hmm " + name + " tak znam takie imie"; break;
            case 2: comment = name + "... bardzo ladnie sie nazywasz"; break;
            // Takes the last of the four draws, 3, and leaves comment set on every path.
            default: comment = name + ", juz rozmawialem z kims takim"; break;
        }
        state.NameSettled = true;
        SayLine(stage, controls, state.BotName, comment);
        if (Contains(input, "a ty")) SayLine(stage, controls, state.BotName, introduction);
        // A final "a" is read as a woman's name, with "kuba" as the exception: "anna" sets
        // UserIsFemale, "marek" and "kuba" clear it. The empty test must come first, because
        // back() needs a character.
        if (!name.empty() && name.back() == 'a' && name != "kuba") {
            const Text remark = "Widze ze jestes kobieta, cieszy mnie to bardzo, lubie rozmawiac z kobietami :)";
            controls.AppendLog(remark);
            SpeakLine(stage, remark);
            stage.Play("Pleased");
            state.UserIsFemale = true;
        } else {
            state.UserIsFemale = false;
        }
        controls.AppendLog("");
        state.AwaitingName = false;
        state.UserName = name;
        controls.ClearInput();
        return false;
    }

    // A match contains spaces, so the one-word branch above did not run and AwaitingName is left
    // set: the bot still waits for a name.
    if (Contains(input, " ty ")) {
        SayLine(stage, controls, state.BotName, introduction);
        controls.ClearInput();
        return false;
    }

    static constexpr std::array<std::string_view, 5> kUnknown = {
        "hmm nie znam takiego imienia", "nie znam takiego imienia to chyba twoja ksywka", "masz nietypowe imie",
        "jestes pierwsza osoba o takim imieniu z ktora gadam", "chyba cos nie tak z tym imieniem",
    };
    SayLine(stage, controls, state.BotName, kUnknown[static_cast<std::size_t>(random.Draw(5))]);
    stage.Play("Decline");
    controls.AppendLog("");
    // The look-up failed, so name is filled only if a single word was accepted above, and that
    // stands. Several words or an empty line undo the settling and stop the wait.
    if (!name.empty()) return false;
    state.NameSettled = false;
    state.FallbackUsed = false;
    state.AwaitingName = false;
    controls.ClearInput();
    return false;
}

}  // namespace velmor
