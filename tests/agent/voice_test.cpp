// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// espeak-ng is loaded by the first line said, not at start.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "agent/voice.h"

namespace velmor {
namespace {

bool EspeakMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libespeak-ng.so") != std::string::npos) return true;
    return false;
}

TEST(EspeakVoice, LoadsTheLibraryWhenItFirstSpeaks) {
    agent::EspeakVoice voice;
    // A voice that is never asked to speak leaves espeak-ng and the sound
    // system unloaded.
    EXPECT_FALSE(EspeakMapped());
    voice.Say(QStringLiteral("ą"), 0, 400);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (voice.Busy() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Said (or, with no sound device, given up) and done.
    EXPECT_FALSE(voice.Busy());
    EXPECT_TRUE(EspeakMapped());
}

}  // namespace
}  // namespace velmor
