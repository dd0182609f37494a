// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The name search against a names file of 10 million names and an answer of
// 1 MB: the case where the only name in the answer is the file's last, so
// every name is tried. Goal: under a second per search.
//
//   velmor_bench_names [google benchmark flags]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "knowledge/dictionary.h"
#include "knowledge/line_file.h"

namespace {

constexpr std::size_t kNames = 10'000'000;
constexpr std::size_t kAnswerBytes = 1 << 20;

struct Fixture {
    std::filesystem::path file;
    std::string answer;

    Fixture() {
        file = std::filesystem::temp_directory_path() / ("velmor-bench-names-" + std::to_string(::getpid()) + ".ai");
        std::mt19937_64 random(11);
        auto letter = [&](char last) {
            return static_cast<char>('a' + random() % static_cast<unsigned>(last - 'a' + 1));
        };
        // Names share their first letters with the answer's words, but each
        // holds a "z" after them, a letter the answer never has: every name is
        // looked up, none is found, until the last.
        std::string names;
        names.reserve(kNames * 10);
        for (std::size_t i = 0; i + 1 < kNames; ++i) {
            const std::size_t length = 4 + random() % 7;
            const std::size_t z = 2 + random() % (length - 2);
            for (std::size_t k = 0; k < length; ++k) names += k == z ? 'z' : letter('y');
            names += "\r\n";
        }
        names += "zofia\r\n";
        velmor::WriteWholeFile(file.string(), names);
        while (answer.size() + 16 < kAnswerBytes) {
            const std::size_t length = 1 + random() % 9;
            for (std::size_t k = 0; k < length; ++k) answer += letter('y');
            answer += random() % 8 == 0 ? ", " : " ";
        }
        answer += "zofia";
    }
    ~Fixture() { std::filesystem::remove(file); }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_FindKnownName_10MNames_1MBAnswer(benchmark::State& state) {
    Fixture& fixture = TheFixture();
    for (auto _ : state) {
        const velmor::KnownName known = velmor::FindKnownName(fixture.answer, fixture.file.string());
        if (known.name != "zofia") throw std::runtime_error("the search found " + known.name);
        benchmark::DoNotOptimize(known);
    }
    state.counters["names"] = benchmark::Counter(static_cast<double>(kNames) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FindKnownName_10MNames_1MBAnswer)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
