// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The engine behind velmor_bench::Engine.
#include <stdexcept>
#include <string>

#include "character/null_character.h"
#include "character/stage.h"
#include "conversation/dictionary_scan.h"
#include "conversation/normalise.h"
#include "conversation/session.h"
#include "engine.h"
#include "knowledge/dictionary.h"
#include "knowledge/generator_table.h"
#include "knowledge/knowledge.h"
#include "knowledge/line_file.h"
#include "language/random.h"
#include "language/word_chain.h"

namespace velmor {
namespace bench {
namespace {

// Runs a whole conversation session behind ports that need no front end. Start builds the session
// over a seeded Random and the Controls, and the calls that go through session_ need it to have
// run. The controls, the draws and the request observer share one Record, filled while recording
// is on. The tables from LoadDictionary and LoadGenerator stay apart from the session, whose
// look-ups use its own knowledge. Once Load has run, NullAgent answers any name with the same
// character, until UnloadAll.
class NullAgent final : public Agent {
public:
    void Connect() override {}
    void Load(std::string_view, std::string_view) override { loaded_ = true; }
    Character* Find(std::string_view) override { return loaded_ ? &character_ : nullptr; }
    void UnloadAll() override { loaded_ = false; }

private:
    NullCharacter character_;
    bool loaded_ = false;
};

class Record {
public:
    bool on = false;
    std::vector<std::string> lines;
    // Drops the line while on is false, but the caller has already built the string by then, so a
    // frequent caller should test on first.
    void Add(std::string line) {
        if (on) lines.push_back(std::move(line));
    }
};

class BenchControls final : public Controls {
public:
    explicit BenchControls(Record& record) : record_(record) {}
    void AppendLog(const Text& line) override {
        record_.Add("log " + line);
        // A copy apart from the record: TakeRecord empties the record, while CloseOnePass still
        // needs the whole log. With recording off it stays empty.
        if (record_.on) log_.push_back(line);
    }
    std::vector<Text> LogLines() const override { return log_; }
    void ClearInput() override {}
    bool LearnChecked() const override { return true; }
    bool RandomQuestionsChecked() const override { return true; }
    bool ChainSteppingChecked() const override { return true; }
    void RestartIdleTimer() override {}
    void ShowMessage(const Text& text) override { record_.Add("message " + text); }

private:
    Record& record_;
    std::vector<Text> log_;
};

class NoWaits final : public Waits {
public:
    void Wait(int) override {}
};

class Observer final : public RequestObserver {
public:
    explicit Observer(Record& record) : record_(record) {}
    void Request(const Text& line) override { record_.Add("request " + line); }

private:
    Record& record_;
};

class BenchRandom final : public Random {
public:
    BenchRandom(std::uint64_t seed, Record& record) : seeded_(seed), record_(record) {}
    int Draw(int n) override {
        const int v = seeded_.Draw(n);
        // Tested before the strings are built, so an unrecorded draw costs no formatting. A
        // Draw(6) that gives 3 is kept as "draw 6->3".
        if (record_.on) record_.Add("draw " + std::to_string(n) + "->" + std::to_string(v));
        return v;
    }

private:
    SeededRandom seeded_;
    Record& record_;
};

class EngineImpl final : public velmor_bench::Engine {
public:
    // Loaded and indexed, ready for a look-up.
    void LoadDictionary(const std::string& path) override {
        // The qualifier is needed: inside this class the plain name finds the member function, not
        // the loader.
        dictionary_ = velmor::LoadDictionary(path);
        dictionary_.dictionary.BuildIndexes();
    }
    void LoadGenerator(const std::string& path) override {
        // Through the knowledge's own call, which builds whatever indexes a
        // revision's chain leaves to it.
        Knowledge knowledge;
        knowledge.generator = LoadGeneratorTable(path);
        knowledge.BuildIndexes();
        generator_ = std::move(knowledge.generator);
    }
    void DropTables() override {
        dictionary_ = DictionaryFile{};
        generator_ = GeneratorTable{};
    }

    void Start(const std::string& folder, std::uint64_t seed, bool record, bool indexed) override {
        // The old session goes first, because it was built over the random and controls objects
        // replaced below.
        session_.reset();
        record_.on = record;
        record_.lines.clear();
        random_ = std::make_unique<BenchRandom>(seed, record_);
        controls_ = std::make_unique<BenchControls>(record_);
        session_ = std::make_unique<Session>(SessionPorts{*random_, *controls_, stage_, journal_, folder});
        session_->Start();
        if (indexed) session_->BuildIndexes();
        // The name dialogue would take over every other turn once a fallback
        // reply is used; the benchmarks measure ordinary turns.
        session_->Parts().state.NameSettled = true;
    }
    void BuildIndexes() override { session_->BuildIndexes(); }
    void UseJournal(bool on) override { journal_ = on; }
    void WriteJournal() override { session_->WriteJournal(); }
    void Turn(const std::string& typed) override { session_->BNapiszClick(typed); }
    void Close() override { session_->FormCloseQuery(); }
    void CloseOnePass() override {
        const Knowledge& knowledge = session_->knowledge();
        SaveDictionary(knowledge.File(kDictionaryFile), knowledge.dictionary);
        WriteLineFile(knowledge.File(kLogFile), controls_->LogLines());
        SaveGeneratorTable(knowledge.File(kGeneratorFile), knowledge.generator);
    }
    // Keeps random_, the controls and the record, so the draws go on from where they were instead
    // of starting over from the seed. The indexes are built here even if Start was called with
    // indexed false.
    void Restart() override {
        session_->Start();
        session_->BuildIndexes();
        // Set again after Start, so that the flag holds whatever Start did to the state.
        session_->Parts().state.NameSettled = true;
    }

    std::string Normalise(const std::string& typed) override { return NormaliseLine(typed); }
    std::string Scan(const std::string& input) override {
        const TurnParts parts = session_->Parts();
        Text reply = DictionaryScan(parts.state, parts.knowledge, parts.controls, parts.random, input);
        ConversationState& state = parts.state;
        // A scan can change these fields and the next one would start from them, so they are put
        // back after the reply is taken. The random sequence is not rewound, so the same input may
        // still meet other draws.
        state.QuestionInPlay = false;
        state.PendingKey.clear();
        state.DeferredReplies.clear();
        state.Mood = 0;
        return reply;
    }
    std::string Learn(const std::string& input) override {
        const TurnParts parts = session_->Parts();
        ConversationState& state = parts.state;
        return LearnWordChain(input, parts.knowledge.generator, {state.EchoText, state.ChainCursor}, true, *random_);
    }
    std::string Generate(long long start) override {
        return GenerateSentence(start, session_->knowledge().generator, *random_);
    }
    bool IsKnownKey(const std::string& key) override { return session_->knowledge().dictionary.IsKnownKey(key); }
    long long FindKey(const std::string& key) override { return session_->knowledge().dictionary.FindKey(key); }
    long long FindChainKey(const std::string& key) override { return session_->knowledge().generator.Find(key); }
    long long PickByPrefix(const std::string& word) override {
        return PickKeyByPrefix(word, session_->knowledge().generator, *random_);
    }
    long long FirstSpacedFrom(long long from) override { return session_->knowledge().generator.FirstSpacedFrom(from); }
    long long ChainCursor() override { return session_->state().ChainCursor; }
    std::size_t DictionarySize() override { return session_->knowledge().dictionary.size(); }
    std::size_t ChainSize() override { return session_->knowledge().generator.size(); }

    std::vector<std::string> TakeRecord() override {
        std::vector<std::string> out;
        // The swap hands the lines over without copying and leaves the record empty, so the next
        // call gives just what came later.
        out.swap(record_.lines);
        return out;
    }

private:
    bool journal_ = false;
    DictionaryFile dictionary_;
    GeneratorTable generator_;
    // Must stay above observer_, and observer_ above stage_: members are built in this order, and
    // each of those takes the one before it.
    Record record_;
    NullAgent agent_;
    NoWaits waits_;
    Observer observer_{record_};
    AgentStage stage_{agent_, waits_, &observer_};
    std::unique_ptr<BenchRandom> random_;
    std::unique_ptr<BenchControls> controls_;
    // Declared last to be destroyed first, while the random, controls and stage it was built over
    // still exist.
    std::unique_ptr<Session> session_;
};

}  // namespace
}  // namespace bench
}  // namespace velmor

std::unique_ptr<velmor_bench::Engine> velmor_bench::MakeEngine() {
    return std::make_unique<velmor::bench::EngineImpl>();
}
