// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/name_dialogue.h"

#include <array>

#include "conversation/speech.h"
#include "text/whole_words.h"

namespace velmor {
namespace {

// Ways of not telling one's name, folded as the input is.
constexpr std::array<std::string_view, 8> kRefusals = {
    "nie powiem",       "co cie to",           "nie chce", "nie twoja sprawa",
    "nie twoj interes", "nie musisz wiedziec", "po co ci", "tajemnica",
};

// Matches whole words only, so a refusal that is merely part of a longer word does not count.
bool HoldsRefusal(std::string_view input) {
    for (const std::string_view refusal : kRefusals) {
        if (HasWholeWords(input, refusal)) return true;
    }
    return false;
}

// An answer that holds no known name and declines the question, or asks one
// back, gives no name. The bot lets it be and asks again after its next
// stock reply, as after an answer it could make nothing of. No draw is made.
bool DeclineName(ConversationState& state, Controls& controls, Stage& stage, std::string_view input,
                 const KnownName& known) {
    // A known name wins over any refusal or question mark in the same line.
    if (known.found) return false;
    const bool refusal = HoldsRefusal(input);
    if (!refusal && !Contains(input, "?")) return false;
    if (refusal) {
        SayLine(stage, controls, state.BotName, "dobrze, nie musisz m\xF3wi\xE6");
        stage.Play("Acknowledge");
    } else {
        SayLine(stage, controls, state.BotName, "ja jestem " + state.BotName);
    }
    controls.AppendLog("");
    // With no name awaited and none settled, the next line is not read as an answer, yet the
    // question stays open.
    state.AwaitingName = false;
    state.NameSettled = false;
    state.FallbackUsed = false;
    controls.ClearInput();
    return true;
}

}  // namespace

// The draw is used directly as an index, so its bound must equal the size of kNameQuestions. The
// question goes to the log only and is not spoken.
void AskName(ConversationState& state, Random& random, Controls& controls, Stage& stage) {
    controls.AppendLog(Text(kNameQuestions[static_cast<std::size_t>(random.Draw(4))]));
    controls.AppendLog("");
    stage.Play("GetAttention");
    state.AwaitingName = true;
    controls.ClearInput();
}

// The order of the tests matters: declining, a single word, "nie", a known name, " ty ", then an
// unknown name. Only the "nie" branch returns true; the others have answered the line themselves.
bool AnswerName(ConversationState& state, Random& random, Controls& controls, Stage& stage, std::string_view input,
                const KnownName& known) {
    if (DeclineName(state, controls, stage, input, known)) return false;
    Text name;

    // A line without a space is taken whole as the name, even when the names file does not hold
    // it. A longer line leaves name empty unless a known name was found in it.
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
        case 0:
            comment = name + " to bardzo ladne imie :D";
            break;
        case 1:
            comment = "hmm " + name + " tak znam takie imie";
            break;
        case 2:
            comment = name + "... bardzo ladnie sie nazywasz";
            break;
        default:
            comment = name + ", juz rozmawialem z kims takim";
            break;
        }
        state.NameSettled = true;
        SayLine(stage, controls, state.BotName, comment);
        if (Contains(input, "a ty")) SayLine(stage, controls, state.BotName, introduction);
        // Polish women's first names typically end in "a"; "kuba" is a man's name that does too.
        // The test for empty must come first, as back() needs a character.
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

    // The spaces on both sides mean that "ty" at either end of the line does not match. Such a
    // line cannot have passed the single word branch, so AwaitingName is unchanged and the next
    // line is still read as the answer.
    if (Contains(input, " ty ")) {
        SayLine(stage, controls, state.BotName, introduction);
        controls.ClearInput();
        return false;
    }

    SayLine(stage, controls, state.BotName, kUnknownNameLines[static_cast<std::size_t>(random.Draw(5))]);
    stage.Play("Decline");
    controls.AppendLog("");
    // A single word was already stored and settled above, so its flags must stay. An empty name
    // means a longer line or an empty one, and the question is opened again.
    if (!name.empty()) return false;
    state.NameSettled = false;
    state.FallbackUsed = false;
    state.AwaitingName = false;
    controls.ClearInput();
    return false;
}

}  // namespace velmor
