// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Velmor's benchmarks: every operation of this build's engine, on knowledge
// of three sizes. scripts/bench-compare runs them beside another revision's.
//
//   velmor_bench --knowledge=DIR [google benchmark flags]   the timings
//   velmor_bench --knowledge=DIR --memory                   loaded tables vs files
//   velmor_bench --knowledge=DIR --replay                   a conversation replayed,
//                                                           every log line, request
//                                                           and draw printed (two
//                                                           revisions must print the
//                                                           same)
//   velmor_bench --knowledge=DIR --journal-pairs            the turn with the journal
//                                                           on beside off, paired
//   velmor_bench --knowledge=DIR --turn-times=N             each of N turns of a varied
//                                                           conversation timed: first,
//                                                           p50, p99, max per size,
//                                                           the first console turn
//                                                           and the peak memory
//                [--slowest=K]                              and the K slowest turns with
//                                                           their lines, on stderr
//   velmor_bench ... --size=S                               only size S (small, large, huge)
//
// DIR holds small/, large/ and huge/ (scripts/make-bench-knowledge), and
// maybe tenfold/ (scripts/measure-startup), for the dictionary's load. Sessions
// work on copies in DIR/run/, since a close writes the knowledge back.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"

// ---- an allocation counter, switched on only while memory is measured

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void Count(void* p, bool add) {
    if (!p || !g_counting.load(std::memory_order_relaxed)) return;
    const long long n = static_cast<long long>(malloc_usable_size(p));
    if (add) {
        const long long live = g_live.fetch_add(n, std::memory_order_relaxed) + n;
        long long peak = g_peak.load(std::memory_order_relaxed);
        while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
        }
    } else {
        g_live.fetch_sub(n, std::memory_order_relaxed);
    }
}

void* Allocate(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    Count(p, true);
    return p;
}

void* AllocateAligned(std::size_t n, std::align_val_t align) {
    const std::size_t a = static_cast<std::size_t>(align);
    void* p = std::aligned_alloc(a, (n + a - 1) / a * a);
    if (!p) throw std::bad_alloc();
    Count(p, true);
    return p;
}

void Release(void* p) {
    Count(p, false);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace {

namespace fs = std::filesystem;
using velmor_bench::Engine;

std::string g_root;
const char* const kSizes[] = {"small", "large", "huge"};
const char* const kEngines[] = {"ours"};

// "journal" (and "journal+write") is our engine with velmor.journal kept,
// as the programs run.
std::unique_ptr<Engine> Make(const std::string& engine) {
    std::unique_ptr<Engine> made = velmor_bench::MakeEngine();
    made->UseJournal(engine.rfind("journal", 0) == 0);
    return made;
}

// With --size, the one size measured; the others look absent.
std::string g_onlySize;

std::string Folder(const std::string& size) { return g_root + "/" + size; }

bool Measured(const std::string& size) {
    return (g_onlySize.empty() || g_onlySize == size) && fs::exists(Folder(size) + "/dict.ai");
}

// A fresh copy of a size's knowledge for one engine's session.
std::string Scratch(const std::string& size, const std::string& engine) {
    const std::string folder = g_root + "/run/" + size + "-" + engine;
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"}) {
        fs::copy_file(Folder(size) + "/" + name, folder + "/" + name);
    }
    return folder;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One session per engine and size, started on first use and kept: every
// benchmark of one size goes through the same operations in the same order
// in every run, so that two revisions' sessions stay alike.
Engine& SessionFor(const std::string& size, const std::string& engine) {
    static std::map<std::string, std::unique_ptr<Engine>> sessions;
    std::unique_ptr<Engine>& slot = sessions[size + "/" + engine];
    if (!slot) {
        slot = Make(engine);
        slot->Start(Scratch(size, engine), 20240501, false);
    }
    return *slot;
}

const std::map<std::string, std::string> kLines = {
    {"short", "czesc"},
    {"long",
     "wczoraj wieczorem bylem z kolegami w kinie na nowym filmie o smokach i czarodziejach, a potem "
     "poszlismy na pizze i dlugo rozmawialismy o tym, co bedziemy robic w wakacje nad morzem albo w gorach"},
    {"question", "jak sie masz?"},
    {"number", "12"},
    {"what", "co to jest smok"},
};

// Turns per repetition of a Turn row: about a tenth of a second each.
const std::map<std::string, long> kTurnIterations = {
    {"short", 50000}, {"long", 5000}, {"question", 20000}, {"number", 200000}, {"what", 20000},
};

// ---- timed operations

void Turn(benchmark::State& st, std::string size, std::string engine, std::string line) {
    Engine& e = SessionFor(size, engine);
    const std::size_t before = e.DictionarySize();
    for (auto _ : st) e.Turn(line);
    e.WriteJournal();
    st.counters["dict_lines_added_per_turn"] =
        static_cast<double>(e.DictionarySize() - before) / static_cast<double>(st.iterations());
}

// The turn and, as the front end does after it, the journal's write.
void TurnWritten(benchmark::State& st, std::string size, std::string engine, std::string line) {
    Engine& e = SessionFor(size, engine);
    for (auto _ : st) {
        e.Turn(line);
        e.WriteJournal();
    }
}

// A line never seen before each time, as a user types: an unanswered
// question, learned into the dictionary, its words into the chain.
void TurnNew(benchmark::State& st, std::string size, std::string engine) {
    Engine& e = SessionFor(size, engine);
    static std::map<std::string, long> counters;
    long& n = counters[size + engine];
    const std::size_t before = e.DictionarySize();
    for (auto _ : st) {
        e.Turn("czy znasz slowo zyx" + std::to_string(n) + " i slowo qwv" + std::to_string(n) + "?");
        ++n;
    }
    st.counters["dict_lines_added_per_turn"] =
        static_cast<double>(e.DictionarySize() - before) / static_cast<double>(st.iterations());
}

void Scan(benchmark::State& st, std::string size, std::string engine, std::string line) {
    Engine& e = SessionFor(size, engine);
    const std::string input = e.Normalise(line);
    for (auto _ : st) benchmark::DoNotOptimize(e.Scan(input));
}

void Learn(benchmark::State& st, std::string size, std::string engine, std::string line) {
    Engine& e = SessionFor(size, engine);
    const std::string input = e.Normalise(line);
    for (auto _ : st) benchmark::DoNotOptimize(e.Learn(input));
}

std::vector<std::string> ConversationLines(const std::string& size, std::size_t count);
std::string LongLine(const std::vector<std::string>& keys, std::mt19937_64& rng);
std::vector<std::string> DictionaryKeys(const std::string& size);

// The chain learning long lines it has not seen, 30 to 120 words each, a
// different one each time, as a conversation teaches it: most links are new.
void LearnNew(benchmark::State& st, std::string size, std::string engine) {
    Engine& e = SessionFor(size, engine);
    const std::vector<std::string> keys = DictionaryKeys(size);
    std::mt19937_64 rng(11);
    std::vector<std::string> inputs;
    for (long i = 0; i < st.max_iterations; ++i) inputs.push_back(e.Normalise(LongLine(keys, rng)));
    std::size_t next = 0;
    for (auto _ : st) benchmark::DoNotOptimize(e.Learn(inputs[next++ % inputs.size()]));
}

void Generate(benchmark::State& st, std::string size, std::string engine, bool fromCursor) {
    Engine& e = SessionFor(size, engine);
    long long start = 0;
    if (fromCursor) {
        start = e.FindChainKey("nie");
        if (start < 0) start = 0;
    }
    for (auto _ : st) benchmark::DoNotOptimize(e.Generate(start));
}

void Lookup(benchmark::State& st, std::string size, std::string engine, std::string what) {
    Engine& e = SessionFor(size, engine);
    if (what == "IsKnownKey/hit") {
        for (auto _ : st) benchmark::DoNotOptimize(e.IsKnownKey("co robisz"));
    } else if (what == "IsKnownKey/miss") {
        for (auto _ : st) benchmark::DoNotOptimize(e.IsKnownKey("tego klucza nie ma w slowniku"));
    } else if (what == "FindKey/hit") {
        for (auto _ : st) benchmark::DoNotOptimize(e.FindKey("co robisz"));
    } else if (what == "ChainFind/hit") {
        for (auto _ : st) benchmark::DoNotOptimize(e.FindChainKey("Czarodziej"));
    } else if (what == "ChainFind/miss") {
        for (auto _ : st) benchmark::DoNotOptimize(e.FindChainKey("zzyzzyx"));
    } else if (what == "PickKeyByPrefix") {
        for (auto _ : st) benchmark::DoNotOptimize(e.PickByPrefix("czarodziej"));
    } else if (what == "FirstSpacedFrom") {
        const long long from = static_cast<long long>(e.ChainSize() / 2);
        for (auto _ : st) benchmark::DoNotOptimize(e.FirstSpacedFrom(from));
    }
}

void LoadDictionary(benchmark::State& st, std::string size, std::string engine) {
    std::unique_ptr<Engine> e = Make(engine);
    const std::string path = Folder(size) + "/dict.ai";
    for (auto _ : st) {
        e->LoadDictionary(path);
        st.PauseTiming();
        e->DropTables();
        st.ResumeTiming();
    }
    st.SetBytesProcessed(static_cast<long long>(st.iterations()) * static_cast<long long>(fs::file_size(path)));
}

void LoadGenerator(benchmark::State& st, std::string size, std::string engine) {
    std::unique_ptr<Engine> e = Make(engine);
    const std::string path = Folder(size) + "/generate.ai";
    for (auto _ : st) {
        e->LoadGenerator(path);
        st.PauseTiming();
        e->DropTables();
        st.ResumeTiming();
    }
    st.SetBytesProcessed(static_cast<long long>(st.iterations()) * static_cast<long long>(fs::file_size(path)));
}

// The reference for a load: fread of the same bytes into one buffer.
void PlainRead(benchmark::State& st, std::string size, std::string file) {
    const std::string path = Folder(size) + "/" + file;
    for (auto _ : st) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        const long n = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        std::string bytes(static_cast<std::size_t>(n), '\0');
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void PlainReadBoth(benchmark::State& st, std::string size) {
    for (auto _ : st) {
        for (const char* file : {"generate.ai", "dict.ai"}) {
            const std::string path = Folder(size) + "/" + file;
            std::FILE* f = std::fopen(path.c_str(), "rb");
            std::fseek(f, 0, SEEK_END);
            const long n = std::ftell(f);
            std::fseek(f, 0, SEEK_SET);
            std::string bytes(static_cast<std::size_t>(n), '\0');
            benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
            std::fclose(f);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
}

// The close's saves: the dictionary, the (empty) log and the word chain,
// each written to a temporary file, synced and renamed over the old one.
void Close(benchmark::State& st, std::string size, std::string engine) {
    Engine& e = SessionFor(size, engine);
    for (auto _ : st) e.Close();
}

void CloseOnePass(benchmark::State& st, std::string size, std::string engine) {
    Engine& e = SessionFor(size, engine);
    for (auto _ : st) e.CloseOnePass();
}

// Start-up as the session does it: both knowledge files read and built.
void Start(benchmark::State& st, std::string size, std::string engine) {
    Engine& e = SessionFor(size, engine);
    for (auto _ : st) e.Restart();
}

// The reference for the saves: fwrite of the same bytes (the dictionary, the
// log, empty here as in the sessions measured, and the word chain); with
// sync, also fsync of each file and of the folder, and the rename, as a safe
// save does.
void PlainWrite(benchmark::State& st, std::string size, bool sync) {
    const std::string folder = g_root + "/run/plain-" + size;
    fs::create_directories(folder);
    const std::string files[] = {"dict.ai", "rozmowa.log", "generate.ai"};
    std::vector<std::string> bytes;
    for (const std::string& f : files) bytes.push_back(f == "rozmowa.log" ? "" : ReadFile(Folder(size) + "/" + f));
    for (auto _ : st) {
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string target = folder + "/" + files[i];
            const std::string temp = target + ".tmp";
            std::FILE* f = std::fopen(sync ? temp.c_str() : target.c_str(), "wb");
            std::fwrite(bytes[i].data(), 1, bytes[i].size(), f);
            if (sync) {
                std::fflush(f);
                ::fsync(::fileno(f));
            }
            std::fclose(f);
            if (sync) {
                std::rename(temp.c_str(), target.c_str());
                const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
                ::fsync(dir);
                ::close(dir);
            }
        }
    }
}

void Register() {
    auto add = [](const std::string& name, auto fn, auto... args) {
        benchmark::RegisterBenchmark(name.c_str(), fn, args...)->Unit(benchmark::kMicrosecond);
    };
    for (const std::string size : kSizes) {
        if (!Measured(size)) continue;
        // Each engine's turns in a session of its own, a fixed number of them:
        // the sessions then see the same lines in the same order and stay
        // alike (the same replies, moods and draws), so that the rows compare
        // the same turns; a count that followed each row's own speed would
        // let them drift apart.
        for (const char* kind : {"short", "long", "question", "number", "what"}) {
            const long turns = kTurnIterations.at(kind) / (size == "huge" ? 10 : 1);
            for (const std::string engine : {"ours", "journal", "journal+write"}) {
                benchmark::RegisterBenchmark(("Turn/" + std::string(kind) + "/" + size + "/" + engine).c_str(),
                                             engine == "journal+write" ? TurnWritten : Turn, size, engine,
                                             kLines.at(kind))
                    ->Unit(benchmark::kMicrosecond)
                    ->Iterations(turns);
            }
        }
        for (const char* kind : {"short", "long", "question", "what"}) {
            for (const std::string engine : kEngines)
                add("DictionaryScan/" + std::string(kind) + "/" + size + "/" + engine, Scan, size, engine,
                    kLines.at(kind));
        }
        for (const char* kind : {"short", "long"}) {
            for (const std::string engine : kEngines)
                add("LearnWordChain/" + std::string(kind) + "/" + size + "/" + engine, Learn, size, engine,
                    kLines.at(kind));
        }
        for (const std::string engine : kEngines)
            add("GenerateSentence/random/" + size + "/" + engine, Generate, size, engine, false);
        for (const std::string engine : kEngines)
            add("GenerateSentence/fromKey/" + size + "/" + engine, Generate, size, engine, true);
        for (const char* what : {"IsKnownKey/hit", "IsKnownKey/miss", "FindKey/hit", "ChainFind/hit", "ChainFind/miss",
                                 "PickKeyByPrefix", "FirstSpacedFrom"}) {
            for (const std::string engine : kEngines)
                add(std::string(what) + "/" + size + "/" + engine, Lookup, size, engine, std::string(what));
        }
        for (const std::string engine : kEngines) add("Start/" + size + "/" + engine, Start, size, engine);
        add("Start/" + size + "/fread", PlainReadBoth, size);
        for (const std::string engine : kEngines)
            add("LoadDictionary/" + size + "/" + engine, LoadDictionary, size, engine);
        add("LoadDictionary/" + size + "/fread", PlainRead, size, std::string("dict.ai"));
        for (const std::string engine : kEngines)
            add("LoadGeneratorTable/" + size + "/" + engine, LoadGenerator, size, engine);
        add("LoadGeneratorTable/" + size + "/fread", PlainRead, size, std::string("generate.ai"));
        for (const std::string engine : kEngines) add("CloseSaves/" + size + "/" + engine, Close, size, engine);
        for (const std::string engine : kEngines)
            add("CloseSaves/one-pass/" + size + "/" + engine, CloseOnePass, size, engine);
        add("CloseSaves/one-pass/" + size + "/fwrite+fsync", PlainWrite, size, true);
        add("CloseSaves/" + size + "/fwrite", PlainWrite, size, false);
        add("CloseSaves/" + size + "/fwrite+fsync", PlainWrite, size, true);
        // Last of a size: these grow the knowledge, the same number of times in every run.
        for (const std::string engine : kEngines) {
            benchmark::RegisterBenchmark(("LearnWordChain/new/" + size + "/" + engine).c_str(), LearnNew, size, engine)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(500);
        }
        for (const std::string engine : {"ours", "journal"}) {
            benchmark::RegisterBenchmark(("Turn/new/" + size + "/" + engine).c_str(), TurnNew, size, engine)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(100);
        }
    }
    // The dictionary ten times over, where scripts/measure-startup has made
    // it: its load (split by workers) beside a plain read; our engine only,
    // the rest of the rows would add nothing huge does not show.
    if (fs::exists(Folder("tenfold") + "/dict.ai")) {
        add("LoadDictionary/tenfold/ours", LoadDictionary, std::string("tenfold"), std::string("ours"));
        add("LoadDictionary/tenfold/fread", PlainRead, std::string("tenfold"), std::string("dict.ai"));
    }
}

// ---- memory: live heap bytes of the loaded tables against the file sizes

long long RssKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    }
    return 0;
}

int Memory() {
    std::printf("size\tengine\ttable\tfile_bytes\tlive_bytes\tratio\tpeak_bytes\n");
    for (const std::string size : kSizes) {
        if (!Measured(size)) continue;
        for (const std::string engine : kEngines) {
            std::unique_ptr<Engine> e = Make(engine);
            for (const std::string table : {"dict.ai", "generate.ai"}) {
                const std::string path = Folder(size) + "/" + table;
                const long long file = static_cast<long long>(fs::file_size(path));
                malloc_trim(0);
                g_live = 0;
                g_peak = 0;
                g_counting = true;
                if (table == "dict.ai") e->LoadDictionary(path);
                else e->LoadGenerator(path);
                g_counting = false;
                const long long live = g_live.load();
                std::printf("%s\t%s\t%s\t%lld\t%lld\t%.2f\t%lld\n", size.c_str(), engine.c_str(), table.c_str(), file,
                            live, static_cast<double>(live) / static_cast<double>(file), g_peak.load());
            }
            const long long rss0 = RssKiB();
            e->DropTables();
            malloc_trim(0);
            std::printf("%s\t%s\tRSS freed by dropping both tables: %lld KiB\n", size.c_str(), engine.c_str(),
                        rss0 - RssKiB());
        }
    }
    return 0;
}

// ---- verification: both engines replay one conversation draw for draw

// The dictionary's keys (without their form's marker), the lines a
// conversation is made of.
std::vector<std::string> DictionaryKeys(const std::string& size) {
    std::vector<std::string> keys;
    // Read a line at a time: the peak memory the turn times report is the
    // session's, not a copy of the file's.
    std::ifstream in(Folder(size) + "/dict.ai", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        std::string key = line.substr(0, eq);
        if (key[0] == '$' || key[0] == 'X' || key[0] == '^') key.erase(0, 1);
        if (!key.empty()) keys.push_back(key);
    }
    return keys;
}

// A long line as people type them, 30 to 120 words of the keys' own.
std::string LongLine(const std::vector<std::string>& keys, std::mt19937_64& rng) {
    const std::size_t words = 30 + rng() % 91;
    std::string out;
    while (!keys.empty()) {
        std::istringstream key(keys[rng() % keys.size()]);
        for (std::string word; key >> word;) {
            if (!out.empty()) out += ' ';
            out += word;
            if (std::count(out.begin(), out.end(), ' ') + 1 >= static_cast<long>(words)) return out;
        }
    }
    return out;
}

// A varied conversation: awkward fixed lines, the knowledge's own keys, pairs
// of them and, one line in ten, a long line of 30 to 120 words.
std::vector<std::string> ConversationLines(const std::string& size, std::size_t count) {
    const std::vector<std::string> keys = DictionaryKeys(size);
    const std::vector<std::string> fixed = {
        "czesc",
        "jak sie masz?",
        "12",
        "co to jest smok",
        "smok to wielki gad",
        "a ty?",
        "na przyklad",
        "napisz cos ciekawego",
        "nie wiem",
        "ile masz lat?",
        "lubie koty",
        "0x1F",
        "jestem ala",
        "to jest dziwne pytanie na ktore nie ma odpowiedzi?",
        "co to jest kot",
        "Kot",
        "CZARODZIEJ",
        "xd",
        "a u ciebie",
        "czyli",
        "",
        "   ",
        "?",
        "jak",
        "kocham cie",
        "glupi jestes",
        "ty glupku",
        "$kot",
    };
    std::mt19937_64 rng(7);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t roll = rng() % 10;
        if (roll < 3 || keys.empty()) {
            out.push_back(fixed[rng() % fixed.size()]);
        } else if (roll < 7) {
            out.push_back(keys[rng() % keys.size()]);
        } else if (roll < 9) {
            out.push_back(keys[rng() % keys.size()] + " " + keys[rng() % keys.size()]);
        } else {
            out.push_back(LongLine(keys, rng));
        }
    }
    return out;
}

// A conversation replayed on a fresh session, every log line, request to the
// character and draw (range and value) printed, then the files the close
// saved: two revisions that behave alike print the same bytes.
int Replay() {
    for (const std::string size : kSizes) {
        if (!Measured(size)) continue;
        const std::size_t turns = size == "small" ? 2000 : size == "large" ? 600 : 150;
        const std::vector<std::string> lines = ConversationLines(size, turns);
        std::unique_ptr<Engine> engine = Make("ours");
        const std::string folder = Scratch(size, "replay");
        engine->Start(folder, 99, true);
        for (std::size_t t = 0; t < lines.size(); ++t) {
            engine->Turn(lines[t]);
            std::printf("%s turn %zu\n", size.c_str(), t);
            for (const std::string& event : engine->TakeRecord()) std::printf("  %s\n", event.c_str());
        }
        engine->Close();
        for (const char* name : {"dict.ai", "generate.ai", "rozmowa.log"}) {
            const std::string bytes = ReadFile(folder + "/" + name);
            std::printf("%s saved %s: %zu bytes, hash %016llx\n", size.c_str(), name, bytes.size(),
                        static_cast<unsigned long long>(std::hash<std::string>{}(bytes)));
        }
    }
    return 0;
}

// ---- the journal's cost, paired: short blocks of the same turns on three
// sessions alike (no journal, journal, journal and the front end's write),
// in turn, many rounds; each round's ratios, then their median. A load on
// the machine that comes and goes then falls on all three alike.

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int JournalPairs() {
    constexpr int kRounds = 101;
    const char* const engines[] = {"ours", "journal", "journal+write"};
    std::printf("| turn | knowledge | ours | journal | journal / ours | journal+write | journal+write / ours |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const std::string size : kSizes) {
        if (!Measured(size)) continue;
        for (const char* kind : {"short", "long", "question", "number", "what"}) {
            const long turns = std::max(1L, kTurnIterations.at(kind) / (size == "huge" ? 1000 : 100));
            const std::string line = kLines.at(kind);
            std::unique_ptr<Engine> sessions[3];
            for (int e = 0; e < 3; ++e) {
                sessions[e] = Make(engines[e]);
                sessions[e]->Start(Scratch(size, std::string("pairs-") + engines[e]), 20240501, false);
            }
            auto block = [&](int e) {
                Engine& engine = *sessions[e];
                return Seconds([&] {
                    for (long t = 0; t < turns; ++t) {
                        engine.Turn(line);
                        if (e == 2) engine.WriteJournal();
                    }
                });
            };
            for (int e = 0; e < 3; ++e) block(e);  // warm up, alike
            std::vector<double> time[3];
            std::vector<double> ratio[3];
            for (int round = 0; round < kRounds; ++round) {
                double took[3];
                // Each round in another order, so that none is always first.
                for (int k = 0; k < 3; ++k) {
                    const int e = (round + k) % 3;
                    took[e] = block(e);
                }
                for (int e = 0; e < 3; ++e) {
                    time[e].push_back(took[e] / static_cast<double>(turns) * 1e6);
                    ratio[e].push_back(took[e] / took[0]);
                }
            }
            for (auto& session : sessions) session->WriteJournal();
            std::printf("| %s | %s | %.3g µs | %.3g µs | %.2f× | %.3g µs | %.2f× |\n", kind, size.c_str(),
                        Median(time[0]), Median(time[1]), Median(ratio[1]), Median(time[2]), Median(ratio[2]));
            std::fflush(stdout);
        }
    }
    return 0;
}

long long StatusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) return std::atoll(line.c_str() + prefix.size());
    }
    return 0;
}

// The time of each turn of a varied conversation on a session as the console
// starts it: the first turn with the indexes the console builds when its
// first line arrives, then the median, the 99th percentile and the slowest;
// and the process's peak memory against the two tables' files (one size a
// run, with --size, for a peak of that size alone). With slowest > 0 that
// many of the slowest turns too, each with its number and line.
int TurnTimes(std::size_t turns, std::size_t slowest) {
    std::printf(
        "| size | turns | first (console) | p50 | p99 | max | peak RSS | peak / files |\n"
        "|---|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const std::string size : kSizes) {
        if (!Measured(size)) continue;
        const std::vector<std::string> lines = ConversationLines(size, turns);
        std::unique_ptr<Engine> ours = Make("ours");
        ours->Start(Scratch(size, "turn-times"), 20240501, false, false);
        std::vector<double> micros;
        micros.reserve(lines.size());
        for (std::size_t t = 0; t < lines.size(); ++t) {
            const auto start = std::chrono::steady_clock::now();
            if (t == 0) ours->BuildIndexes();
            ours->Turn(lines[t]);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        const double first = micros.front();
        if (slowest > 0) {
            std::vector<std::size_t> order(micros.size());
            for (std::size_t t = 0; t < order.size(); ++t) order[t] = t;
            const std::size_t shown = std::min(slowest, order.size());
            std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                              [&](std::size_t a, std::size_t b) { return micros[a] > micros[b]; });
            std::fprintf(stderr, "%s: the %zu slowest turns\n", size.c_str(), shown);
            for (std::size_t k = 0; k < shown; ++k) {
                const std::size_t t = order[k];
                std::fprintf(stderr, "  %8.1f µs  turn %4zu  \"%s\"\n", micros[t], t, lines[t].c_str());
            }
        }
        std::sort(micros.begin(), micros.end());
        auto at = [&](double q) {
            return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
        };
        const double files = static_cast<double>(fs::file_size(Folder(size) + "/dict.ai") +
                                                 fs::file_size(Folder(size) + "/generate.ai"));
        const double peak = static_cast<double>(StatusKiB("VmHWM")) * 1024.0;
        std::printf("| %s | %zu | %.1f µs | %.1f µs | %.1f µs | %.1f µs | %.1f MiB | %.2f× |\n", size.c_str(),
                    micros.size(), first, at(0.5), at(0.99), micros.back(), peak / 1048576.0, peak / files);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    bool memory = false;
    bool replay = false;
    bool pairs = false;
    std::size_t turnTimes = 0;
    std::size_t slowest = 0;
    const char* env = std::getenv("VELMOR_BENCH_KNOWLEDGE");
    g_root = env ? env : "bench-knowledge";
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--knowledge=", 0) == 0) g_root = arg.substr(12);
        else if (arg == "--memory") memory = true;
        else if (arg == "--replay") replay = true;
        else if (arg == "--journal-pairs") pairs = true;
        else if (arg.rfind("--turn-times=", 0) == 0) turnTimes = std::stoul(arg.substr(13));
        else if (arg.rfind("--slowest=", 0) == 0) slowest = std::stoul(arg.substr(10));
        else if (arg.rfind("--size=", 0) == 0) g_onlySize = arg.substr(7);
        else rest.push_back(argv[i]);
    }
    g_root = fs::absolute(g_root).string();
    if (!fs::exists(g_root + "/small/dict.ai")) {
        std::fprintf(stderr, "velmor_bench: no knowledge in %s (run scripts/make-bench-knowledge)\n", g_root.c_str());
        return 2;
    }
    if (memory) return Memory();
    if (replay) return Replay();
    if (pairs) return JournalPairs();
    if (turnTimes > 0) return TurnTimes(turnTimes, slowest);
    Register();
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
