// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Whole conversations over a fuzzed dictionary, word chain and lines.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "conversation/session.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/fake_ports.h"
#include "knowledge/line_file.h"
#include "text/failure.h"

namespace {

// The name dialogue reads the names file from the knowledge folder: give it
// one, once.
const std::filesystem::path& NamesFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        velmor::WriteLineFile(velmor::NamedFile(pattern, "imiona.ai"), {"alan", "ala", "ola", "kuba"});
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    const auto parts = fuzz::Parts(data, size, '\x01', 4);
    std::vector<std::uint64_t> draws(parts[2].begin(), parts[2].end());
    ScriptedRandom random(draws);
    testing::FakeControls controls;
    if (!parts[2].empty()) {
        controls.randomQuestions = (parts[2][0] & 1) != 0;
        controls.chainStepping = (parts[2][0] & 2) != 0;
    }
    testing::FakeAgent agent;
    testing::RecordingWaits waits;
    AgentStage stage(agent, waits);
    Session session({random, controls, stage, false, NamesFolder()});
    DictionaryFile file = BuildDictionary(SplitLines(parts[0]));
    Knowledge& knowledge = session.Parts().knowledge;
    knowledge.dictionary = std::move(file.dictionary);
    knowledge.QuestionKeys = std::move(file.QuestionKeys);
    knowledge.sections = file.sections;
    knowledge.generator = SplitGeneratorLines(SplitLines(parts[1]));
    std::size_t turns = 0;
    for (const Text& line : SplitLines(parts[3])) {
        if (++turns > 64) break;
        // Echoes asked back grow the texts a turn works on up to the bound on
        // replies; past a few pages each turn only repeats the same work slower.
        if (session.state().LastQuestion.size() + session.state().PendingKey.size() > (1u << 16)) break;
        try {
            session.BNapiszClick(line);
        } catch (const Failure&) {
            // A turn may fail as the bot's own errors say; the next goes on.
        }
    }
    fuzz::Require(session.knowledge().generator.PrefixIndexSound());
    const std::vector<Text> saved = session.knowledge().dictionary.Lines();
    for (const Text& line : saved) fuzz::Require(line.find('\0') == Text::npos);
    return 0;
}
