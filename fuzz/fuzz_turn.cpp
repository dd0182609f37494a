// Whole conversations over a fuzzed dictionary, word chain and lines.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "conversation/session.h"
#include "fuzz/fuzz_support.h"
#include "knowledge/line_file.h"
#include "text/failure.h"

namespace {

class NullControls final : public velmor::Controls {
public:
    void AppendLog(const velmor::Text& line) override { lines += line.size() + 1; }
    std::vector<velmor::Text> LogLines() const override { return {}; }
    void ClearInput() override {}
    bool LearnChecked() const override { return true; }
    bool RandomQuestionsChecked() const override { return flags & 1; }
    bool ChainSteppingChecked() const override { return flags & 2; }
    void RestartIdleTimer() override {}
    void ShowMessage(const velmor::Text&) override {}
    std::size_t lines = 0;
    int flags = 3;
};

class NullAgent final : public velmor::Agent {
public:
    void Connect() override {}
    void Load(std::string_view, std::string_view) override {}
    velmor::Character* Find(std::string_view) override { return nullptr; }
    void UnloadAll() override {}
};

class NoWaits final : public velmor::Waits {
public:
    void Wait(int) override {}
};

// The name dialogue reads the names file by bare name: give it one, once.
void EnterNamesFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "velmor-fuzz-XXXXXX").string();
    const char* folder = ::mkdtemp(pattern.data());
    if (folder == nullptr || ::chdir(folder) != 0) std::abort();
    velmor::WriteLineFile("imiona.ai", {"alan", "ala", "ola", "kuba"});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    EnterNamesFolder();
    const auto parts = fuzz::Parts(data, size, '\x01', 4);
    std::vector<std::uint64_t> draws(parts[2].begin(), parts[2].end());
    ScriptedRandom random(draws);
    NullControls controls;
    if (!parts[2].empty()) controls.flags = parts[2][0] & 3;
    NullAgent agent;
    NoWaits waits;
    Session session({random, controls, agent, waits, nullptr});
    DictionaryFile file = BuildDictionary(SplitLines(parts[0]));
    session.knowledge.dictionary = std::move(file.dictionary);
    session.knowledge.QuestionKeys = std::move(file.QuestionKeys);
    session.knowledge.sections = file.sections;
    session.knowledge.generator = SplitGeneratorLines(SplitLines(parts[1]));
    std::size_t turns = 0;
    for (const Text& line : SplitLines(parts[3])) {
        if (++turns > 64) break;
        // Echoes asked back grow the texts a turn works on up to the bound on
        // replies; past a few pages each turn only repeats the same work slower.
        if (session.state.LastQuestion.size() + session.state.PendingKey.size() > (1u << 16)) break;
        try {
            session.BNapiszClick(line);
        } catch (const Failure&) {
            // A turn may fail as the bot's own errors say; the next goes on.
        }
    }
    const std::vector<Text> saved = session.knowledge.dictionary.Lines();
    for (const Text& line : saved) fuzz::Require(line.find('\0') == Text::npos);
    return 0;
}
