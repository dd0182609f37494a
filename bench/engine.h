// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What the benchmarks drive: the whole engine behind this interface, with
// ports that record nothing by default and never wait. It uses only what
// every revision's engine offers (the session and the tables' loads), so
// that scripts/bench-compare can build it against another revision.
#include <cstdint>

#include <memory>
#include <string>
#include <vector>

namespace velmor_bench {

class Engine;
std::unique_ptr<Engine> MakeEngine();

class Engine {
public:
    virtual ~Engine() = default;

    // The knowledge files alone, kept until the next load.
    virtual void LoadDictionary(const std::string& path) = 0;
    virtual void LoadGenerator(const std::string& path) = 0;
    virtual void DropTables() = 0;

    // A session over the knowledge in folder, chance seeded with seed;
    // record keeps the log, the requests and draws. With indexed, the
    // indexes are built before it returns, as the console's first line does.
    virtual void Start(const std::string& folder, std::uint64_t seed, bool record, bool indexed = true) = 0;
    // What the console does when the first line arrives.
    virtual void BuildIndexes() = 0;
    // Whether the sessions started from now on keep velmor.journal.
    virtual void UseJournal(bool on) = 0;
    // What the front end does after each turn: the journal written.
    virtual void WriteJournal() = 0;
    virtual void Turn(const std::string& typed) = 0;
    virtual void Close() = 0;
    // The close's saves written the one-pass way (SaveDictionary,
    // SaveGeneratorTable).
    virtual void CloseOnePass() = 0;
    // Session::Start again over the same folder: both knowledge files read.
    virtual void Restart() = 0;

    // The session's parts, on its knowledge.
    virtual std::string Normalise(const std::string& typed) = 0;
    virtual std::string Scan(const std::string& input) = 0;  // state reset after each
    virtual std::string Learn(const std::string& input) = 0;
    virtual std::string Generate(long long start) = 0;
    virtual bool IsKnownKey(const std::string& key) = 0;
    virtual long long FindKey(const std::string& key) = 0;
    virtual long long FindChainKey(const std::string& key) = 0;
    virtual long long PickByPrefix(const std::string& word) = 0;
    virtual long long FirstSpacedFrom(long long from) = 0;
    virtual long long ChainCursor() = 0;
    virtual std::size_t DictionarySize() = 0;
    virtual std::size_t ChainSize() = 0;

    // What a recording session saw: log lines, requests, "n->v" per draw.
    virtual std::vector<std::string> TakeRecord() = 0;
};

}  // namespace velmor_bench
