// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The shipped dictionary after a quarrel: an apology, in any of its forms,
// gets a kind reply with no insult, the mood leaves the hostile range, and
// the talk after it carries no curse.
#include <gtest/gtest.h>

#include <memory>

#include "conversation/dictionary_scan.h"
#include "conversation/normalise.h"
#include "conversation/session.h"
#include "language/expand_reply.h"
#include "language/random.h"
#include "support/fake_ports.h"
#include "support/shipped_bot.h"
#include "support/temp_folder.h"
#include "text/utf8.h"

namespace velmor {
namespace {

using testing::TempFolder;

using testing::ShippedBot;

bool HoldsACurse(const Text& line) {
    for (std::string_view word : CurseWords) {
        if (line.find(word) != Text::npos) return true;
    }
    return line.find("kurwa") != Text::npos;
}

constexpr std::uint64_t kSeeds[] = {1, 2, 3, 7, 42, 1000, 65537, 20261221};

// Each form of the rule, as typed, with and without Polish letters.
const char* const kApologies[] = {
    "przepraszam",  "przepraszam cię", "przepraszam cie", "sorry",           "sory",
    "sorki",        "wybacz",          "wybacz mi",       "nie gniewaj się", "nie gniewaj sie",
    "przesadziłem", "przesadzilem",    "przesadziłam",    "przesadzilam",    "Przepraszam, przesadziłem.",
};

TEST(ShippedApology, EachFormIsForgivenWithoutAnInsult) {
    for (const std::uint64_t seed : kSeeds) {
        ShippedBot bot(seed);
        for (const char* line : kApologies) {
            bot.session->Parts().state.Mood = -20;
            const Text reply = bot.Scan(line);
            EXPECT_FALSE(reply.empty()) << line;
            EXPECT_FALSE(HoldsACurse(reply)) << "seed " << seed << ": " << line << " -> " << ToUtf8(reply);
            EXPECT_GE(bot.session->state().Mood, -12) << line;
            EXPECT_EQ(reply.find("nie podales"), Text::npos) << line;  // no "{im_u}" before a name is known
        }
    }
}

// An apology with an insult in it is none: the apology entries stand aside
// and the curse section answers it.
TEST(ShippedApology, AnApologyWithAnInsultStillLowersTheMood) {
    const char* const lines[] = {"przepraszam ty idioto", "sorry debilu", "Wybacz, kretynie", "sorki, ty matole",
                                 "nie gniewaj się, głupku"};
    for (const std::uint64_t seed : kSeeds) {
        ShippedBot bot(seed);
        for (const char* line : lines) {
            bot.session->Parts().state.Mood = -20;
            bot.Scan(line);
            EXPECT_EQ(bot.session->state().Mood, -22) << "seed " << seed << ": " << line;
        }
    }
}

const char* const kInsults[] = {
    "glupi jestes", "debil",   "ty idioto",           "kretyn",         "spadaj",
    "zamknij sie",  "wal sie", "jestes beznadziejny", "nienawidze cie", "odwal sie",
};
const char* const kOrdinaryLines[] = {
    "co robisz?", "lubię koty", "jaka dziś pogoda", "masz jakieś zwierzęta?", "lubisz muzykę?",
};

// Ten insults, then apology (or, to show the test can fail, an ordinary line in
// its place), then five ordinary lines: the bot's lines after it.
struct Quarrel {
    std::int32_t moodBefore = 0;
    std::vector<Text> linesAfter;
};
Quarrel QuarrelThen(std::uint64_t seed, const char* turning) {
    ShippedBot bot(seed);
    for (const char* insult : kInsults) bot.Say(insult);
    Quarrel quarrel;
    quarrel.moodBefore = bot.session->state().Mood;
    for (const Text& line : bot.Say(turning)) quarrel.linesAfter.push_back(line);
    for (const char* line : kOrdinaryLines) {
        for (const Text& said : bot.Say(line)) quarrel.linesAfter.push_back(said);
    }
    return quarrel;
}

TEST(ShippedApology, AfterTheApologyTheTalkCarriesNoCurse) {
    int cursedWithout = 0;
    for (const std::uint64_t seed : kSeeds) {
        const Quarrel quarrel = QuarrelThen(seed, "przepraszam, przesadziłem");
        EXPECT_LE(quarrel.moodBefore, -16) << "seed " << seed << ": the insults must have made it swear";
        for (const Text& line : quarrel.linesAfter) {
            EXPECT_FALSE(HoldsACurse(line)) << "seed " << seed << ": " << ToUtf8(line);
        }
        const Quarrel unforgiven = QuarrelThen(seed, "no i co");
        for (const Text& line : unforgiven.linesAfter) cursedWithout += HoldsACurse(line) ? 1 : 0;
    }
    // Without the apology the same talk is still full of curses.
    EXPECT_GT(cursedWithout, 0);
}

}  // namespace
}  // namespace velmor
