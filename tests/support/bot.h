// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A whole bot over a temporary knowledge folder, driven line by line.
#include <memory>
#include <string>

#include "conversation/dictionary_scan.h"
#include "conversation/session.h"
#include "support/fake_ports.h"
#include "support/temp_folder.h"

namespace velmor::testing {

// Builds a real session over fake ports and a small set of knowledge files, so a test can type a
// line and check what came of it. A typed line goes in with its scripted draws, and the results
// are read back from the fakes: log lines, character requests and the ranges drawn. Reading
// requests or ranges empties their record, while the log keeps growing and is cut by a remembered
// position.
inline const std::string kScenarioDictionary = TempFolder::Lines({
    "//Dodatkowo wyuczone",                           // 0
    "czesc=hej;",                                     // 1
    "$kot=kotki sa super;",                           // 2
    "opowiedz=dawno temu zyl sobie czarodziej;",      // 3
    "lubie=dlaczego lubisz#?;",                       // 4
    "magia=<puff>;",                                  // 5
    "buziak=:*;",                                     // 6
    "jak sie masz=dobrze, a u ciebie wszystko gra;",  // 7
    "//Przeklenstwa",                                 // 8
    "glupi=sam taki jestes;",                         // 9
    "//Pytania komputera",                            // 10
    "ile masz lat?=sporo;",                           // 11
    "co lubisz jesc?=pizze;",                         // 12
    "//Na koniec og\xF3lne",                          // 13
    "tak=no tak;",                                    // 14
});

inline const std::string kScenarioNames = TempFolder::Lines({"alan", "ala", "ola", "kuba", "zbyszek"});

struct Bot {
    explicit Bot(const std::string& dictionary = kScenarioDictionary, const std::string& generator = "",
                 bool start = true) {
        TempFolder::Write(folder.File("dict.ai"), dictionary);
        TempFolder::Write(folder.File("generate.ai"), generator);
        TempFolder::Write(folder.File("imiona.ai"), kScenarioNames);
        session = std::make_unique<Session>(SessionPorts{random, controls, stage, false, folder.path()});
        if (start) {
            session->Start();
            // Requests made while starting are dropped here, but ranges drawn then stay until the
            // first call of Ranges.
            recorder.Take();
        }
    }

    // One line typed and sent, with the draws it will take.
    void Say(const Text& line, std::initializer_list<std::uint64_t> draws = {}) {
        // Draws join the end of the queue, so any left over from one line serve the next. A value
        // is taken modulo the range, 20 of 18 giving 2, and an empty queue gives 0.
        random.Push(draws);
        logStart = controls.log.size();
        session->BNapiszClick(line);
    }
    // The log lines written since the last Say.
    std::vector<Text> Said() const {
        // With 3 lines logged before Say and 5 after, this gives the last 2.
        return std::vector<Text>(controls.log.begin() + static_cast<long>(logStart), controls.log.end());
    }
    std::vector<Text> Requests() { return recorder.Take(); }
    std::vector<int> Ranges() { return random.TakeRanges(); }
    // The dictionary scan alone, on the session's knowledge and conversation.
    Text Scan(std::string_view input) {
        // This bypasses Say, so draws must be pushed to random directly and logStart stays put.
        const TurnParts parts = session->Parts();
        return DictionaryScan(parts.state, parts.knowledge, parts.controls, parts.random, input);
    }
    std::vector<Text> DictionaryLines() const { return session->knowledge().dictionary.Lines(); }

    TempFolder folder;
    FakeControls controls;
    RecordingWaits waits;
    Recorder recorder;
    FakeAgent agent;
    // Built from agent, waits and recorder, which must stay declared above it.
    AgentStage stage{agent, waits, &recorder};
    QueuedRandom random;
    // Declared after the folder and the ports, so it is destroyed before them.
    std::unique_ptr<Session> session;
    std::size_t logStart = 0;
};

}  // namespace velmor::testing
