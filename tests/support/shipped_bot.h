// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A bot on a copy of the shipped knowledge, with a seeded generator, as in a
// real run: for the tests that hold the shipped dictionary to what it says.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversation/dictionary_scan.h"
#include "conversation/normalise.h"
#include "conversation/session.h"
#include "language/random.h"
#include "support/fake_ports.h"
#include "support/temp_folder.h"
#include "text/utf8.h"

namespace velmor::testing {

struct ShippedBot {
    explicit ShippedBot(std::uint64_t seed) : random(seed) {
        const std::string data = VELMOR_DATA;
        for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"})
            TempFolder::Write(folder.File(name), TempFolder::Read(data + "/" + name));
        session = std::make_unique<Session>(SessionPorts{random, controls, stage, false, folder.path()});
        session->Start();
    }
    // The dictionary scan alone, on a line typed in UTF-8.
    Text Scan(std::string_view utf8) {
        const TurnParts parts = session->Parts();
        return DictionaryScan(parts.state, parts.knowledge, parts.controls, parts.random,
                              NormaliseLine(FromUtf8(std::string(utf8))));
    }
    // The bot's lines of one whole turn.
    std::vector<Text> Say(std::string_view utf8) {
        const std::size_t from = controls.log.size();
        session->BNapiszClick(FromUtf8(std::string(utf8)));
        std::vector<Text> lines;
        for (std::size_t i = from; i < controls.log.size(); ++i) {
            if (!controls.log[i].empty() && controls.log[i].rfind("Ty: ", 0) != 0) lines.push_back(controls.log[i]);
        }
        return lines;
    }

    TempFolder folder;
    FakeControls controls;
    RecordingWaits waits;
    FakeAgent agent;
    AgentStage stage{agent, waits};
    SeededRandom random;
    std::unique_ptr<Session> session;
};

}  // namespace velmor::testing
