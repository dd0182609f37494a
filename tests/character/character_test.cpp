// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "character/character_lookup.h"
#include "character/characters.h"
#include "character/gestures.h"
#include "character/switching.h"
#include "character/window_follow.h"
#include "support/fake_ports.h"
#include "text/utf8.h"

namespace velmor {
namespace {

using Lines = std::vector<Text>;
using Rig = testing::StageRig;

// The window moved from (294, 315) to (304, 320), an offset of 10 and 5, so the character goes
// from (800, 500) to (810, 505).
TEST(FollowWindow, MovesTheCharacterByTheWindowsOffsetOnce) {
    Rig rig;
    rig.agent.Load("velmor", "velmor.acs");
    rig.stage.UseCharacter("velmor");
    rig.stage.MoveToXY(800, 500, true);
    // Empties the recorder, so that the first move is not counted among the requests checked
    // below.
    rig.recorder.Take();
    WindowMemory memory{294, 315};
    FollowWindow(rig.stage, 304, 320, memory);
    // The first call stored the new corner in memory, so this one finds an offset of zero and must
    // request nothing.
    FollowWindow(rig.stage, 304, 320, memory);
    EXPECT_EQ(rig.recorder.Take(), (Lines{"MoveToXY 810 505"}));
    EXPECT_EQ(memory.LastFormLeft, 304);
    EXPECT_EQ(memory.LastFormTop, 320);
}

TEST(Switching, DisappearingActThenTheNewCharacter) {
    Rig rig;
    rig.agent.Load("velmor", "velmor.acs");
    rig.stage.UseCharacter("velmor");
    CBCharChange(rig.stage, 2);
    EXPECT_EQ(rig.recorder.Take(),
              (Lines{"Play DoMagic1", "Wait 5000", "Hide", "Wait 3000", "UnloadAll", "Load peedy peedy.acs",
                     "MoveToXY 850 500 false", "Show", "SetSoundEffectsOn true"}));
    EXPECT_EQ(rig.waits.waits, (std::vector<int>{5000, 3000}));
    EXPECT_TRUE(rig.stage.HasCharacter());

    // Makes the next load fail. The old character is unloaded before the new one is loaded, so a
    // failed switch leaves no character at all, and the next switch must work from that state.
    rig.agent.missing = {"geenie.acs"};
    CBCharChange(rig.stage, 3);
    EXPECT_FALSE(rig.stage.HasCharacter());
    CBCharChange(rig.stage, 1);
    EXPECT_TRUE(rig.stage.HasCharacter());
    CBCharChange(rig.stage, -1);  // nothing selected: nothing loaded
    EXPECT_FALSE(rig.stage.HasCharacter());
}

TEST(CharacterFileCandidates, OnlyAFileNameIsLookedUpInEachFolderInTurn) {
    using Paths = std::vector<std::filesystem::path>;
    // The empty folder yields the bare name, a path relative to the working directory.
    const Paths folders{"/data", "/usr/share/velmor/characters", ""};
    EXPECT_EQ(CharacterFileCandidates("velmor.acs", folders),
              (Paths{"/data/velmor.acs", "/usr/share/velmor/characters/velmor.acs", "velmor.acs"}));
    // A leading dot is allowed: only the whole names "." and ".." are refused.
    EXPECT_EQ(CharacterFileCandidates(".velmor.acs", {"/data"}), Paths{"/data/.velmor.acs"});
    EXPECT_TRUE(CharacterFileCandidates("velmor.acs", {}).empty());
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of "a\0b". As a plain C string it would end at the NUL and be
    // tested as "a".
    for (std::string_view refused :
         {""sv, "."sv, ".."sv, "sub/velmor.acs"sv, "/etc/velmor.acs"sv, "../velmor.acs"sv, "velmor.acs/"sv, "a\0b"sv}) {
        EXPECT_FALSE(IsCharacterFileName(refused)) << refused;
        // The lookup must refuse by itself too: joining a folder with an absolute path such as
        // "/etc/velmor.acs" drops the folder.
        EXPECT_TRUE(CharacterFileCandidates(refused, folders).empty()) << refused;
    }
}

// The list of gestures is the engine's own: every gesture a move plays is
// in it, and it holds none that no move plays.
// The program's list is the list file's lines, in order, its Polish letters
// turned into Windows-1250 by the build.
TEST(CharacterChoices, AreTheLinesOfTheListFile) {
    std::ifstream in(std::filesystem::path(VELMOR_SOURCE) / ".." / "characters" / "characters.list");
    ASSERT_TRUE(in);
    std::vector<std::string> listed;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string item, id, file;
        // Fields are split at white space, so an item in the list file cannot contain a space.
        fields >> item >> id >> file;
        listed.push_back(item + " " + id + " " + file);
    }
    std::vector<std::string> built;
    for (const CharacterChoice& choice : kCharacterChoices) {
        built.push_back(ToUtf8(choice.item) + " " + std::string(choice.id) + " " + std::string(choice.file));
    }
    EXPECT_EQ(built, listed);
    // Checks the raw byte, since the comparison above sees only UTF-8. 0xBF is "ż" in
    // Windows-1250.
    EXPECT_EQ(std::string(kCharacterChoices[3].item), "D\xBFin");
}

TEST(Gestures, TheListHoldsEveryGestureTheEnginePlaysAndNoOther) {
    std::set<std::string> played;
    // Finds only names written as a literal inside the call; a gesture passed through a variable
    // is missed. The "re" delimiter is needed because the pattern itself contains )".
    const std::regex play(R"re(\bPlay\("([^"]*)"\))re");
    for (const char* layer : {"text", "knowledge", "language", "conversation", "character"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::filesystem::path(VELMOR_SOURCE) / layer)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // The matches point into this string, so it must be a named variable that outlives the
            // loop.
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), play), end; it != end; ++it)
                played.insert((*it)[1]);
        }
    }
    ASSERT_GE(played.size(), 10u);  // the scan found the moves
    // Both sides are sets, so order and repeats in kGestures do not matter.
    EXPECT_EQ(played, std::set<std::string>(kGestures.begin(), kGestures.end()));
}

}  // namespace
}  // namespace velmor
