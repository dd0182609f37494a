// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/moves.h"

#include <array>

#include "conversation/speech.h"

namespace velmor {

void AskName(Session& session) {
    static constexpr std::array<std::string_view, 4> kQuestions = {
        "Velmor: jak sie nazywasz?", "Velmor: jak masz na imie?", "Velmor: podaj mi swoje imie",
        "Velmor: przedstaw sie",
    };
    session.controls.AppendLog(Text(kQuestions[static_cast<std::size_t>(session.random.Draw(4))]));
    session.controls.AppendLog("");
    session.stage.Play("GetAttention");
    session.state.AwaitingName = true;
    session.controls.ClearInput();
}

namespace {

void SayAndLog(Session& session, const Text& text) {
    session.controls.AppendLog(session.state.BotName + ": " + text);
    SpeakLine(session.stage, text);
}

}  // namespace

bool AnswerName(Session& session, std::string_view input) {
    ConversationState& state = session.state;
    Controls& controls = session.controls;
    Text name;
    const KnownName known = FindKnownName(input, session.knowledge.File(kNamesFile));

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
        switch (session.random.Draw(4)) {
            case 0: comment = name + " to bardzo ladne imie :D"; break;
            case 1: comment = "hmm " + name + " tak znam takie imie"; break;
            case 2: comment = name + "... bardzo ladnie sie nazywasz"; break;
            default: comment = name + ", juz rozmawialem z kims takim"; break;
        }
        state.NameSettled = true;
        SayAndLog(session, comment);
        if (Contains(input, "a ty")) SayAndLog(session, introduction);
        if (!name.empty() && name.back() == 'a' && name != "kuba") {
            const Text remark = "Widze ze jestes kobieta, cieszy mnie to bardzo, lubie rozmawiac z kobietami :)";
            controls.AppendLog(remark);
            SpeakLine(session.stage, remark);
            session.stage.Play("Pleased");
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

    if (Contains(input, " ty ")) {
        SayAndLog(session, introduction);
        controls.ClearInput();
        return false;
    }

    static constexpr std::array<std::string_view, 5> kUnknown = {
        "hmm nie znam takiego imienia", "nie znam takiego imienia to chyba twoja ksywka", "masz nietypowe imie",
        "jestes pierwsza osoba o takim imieniu z ktora gadam", "chyba cos nie tak z tym imieniem",
    };
    SayAndLog(session, Text(kUnknown[static_cast<std::size_t>(session.random.Draw(5))]));
    session.stage.Play("Decline");
    controls.AppendLog("");
    if (!name.empty()) return false;
    state.NameSettled = false;
    state.FallbackUsed = false;
    state.AwaitingName = false;
    controls.ClearInput();
    return false;
}

}  // namespace velmor
