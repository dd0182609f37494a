// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The user's edits of what the bot learned, over a whole running session:
// they reach the bot at once and are journalled as its learning is, so a
// session that never closed is recovered with them.
#include <gtest/gtest.h>

#include <filesystem>

#include "conversation/knowledge_care.h"
#include "knowledge/journal_format.h"
#include "knowledge/line_file.h"
#include "support/fake_ports.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

using testing::FakeAgent;
using testing::FakeControls;
using testing::QueuedRandom;
using testing::RecordingWaits;
using testing::TempFolder;

const std::vector<Text> kShipped = {
    "//Dodatkowo wyuczone",
    "lubie=dlaczego lubisz#?;",
    "//Na koniec og\xF3lne",
    "tak=no tak;",
};

struct Bot {
    Bot(const std::filesystem::path& folder, bool journal) {
        session = std::make_unique<Session>(SessionPorts{random, controls, stage, journal, folder});
        session->Start();
    }
    FakeControls controls;
    RecordingWaits waits;
    FakeAgent agent;
    AgentStage stage{agent, waits};
    QueuedRandom random;
    std::unique_ptr<Session> session;
};

class KnowledgeCareTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempFolder::Write(folder.File("dict.ai"), JoinLines(kShipped));
        TempFolder::Write(folder.File("generate.ai"), TempFolder::Lines({"ala ma=2;", "kota="}));
        TempFolder::Write(folder.File("imiona.ai"), TempFolder::Lines({"ala"}));
    }
    TempFolder folder;
};

TEST_F(KnowledgeCareTest, AnEditReachesTheBotAtOnceAndOutlivesASessionThatNeverClosed) {
    {
        Bot killed(folder.path(), true);
        Session& s = *killed.session;
        for (const char* line : {"czy masz psa?", "nie, lubie koty", "ile masz lat?", "lubie liczby"})
            s.BNapiszClick(line);
        KnowledgeCare care(s, &kShipped);
        std::vector<LearnedEntry> entries = care.Entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].key, "ile masz lat?");
        EXPECT_EQ(care.Entries("PSA").size(), 1u);
        const std::uint64_t version = care.Version();
        ASSERT_EQ(care.RemoveEntry(entries[1].id), EditOutcome::Done);
        ASSERT_EQ(care.CorrectReply(entries[0].id, 0, "mam dwanascie lat"), EditOutcome::Done);
        EXPECT_GT(care.Version(), version);
        // The bot no longer knows the question, and answers from the correction.
        EXPECT_FALSE(s.knowledge().dictionary.IsKnownKey("czy masz psa?"));
        s.BNapiszClick("ile masz lat?");
        const std::vector<Text> log = killed.controls.LogLines();
        EXPECT_NE(std::find(log.begin(), log.end(), "Velmor: mam dwanascie lat"), log.end());
        EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")), JoinLines(kShipped));  // nothing written before a close
    }                                                                              // gone without a close
    Bot next(folder.path(), true);
    EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")), TempFolder::Lines({
                                                            "//Dodatkowo wyuczone",
                                                            "ile masz lat?=mam dwanascie lat;",
                                                            "lubie=dlaczego lubisz#?;",
                                                            "//Na koniec og\xF3lne",
                                                            "tak=no tak;",
                                                        }));
}

}  // namespace
}  // namespace velmor
