// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The journal of a whole session: what a session that never closed left is
// recovered at the next start exactly as its close would have written it; a
// journal that does not fit is kept aside; a turn that failed in an unknown
// state leaves the knowledge as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <new>

#include "conversation/session.h"
#include "knowledge/journal_format.h"
#include "support/bot.h"
#include "support/fake_ports.h"
#include "support/temp_folder.h"
#include "text/failure.h"

namespace velmor {
namespace {

using testing::FakeAgent;
using testing::FakeControls;
using testing::QueuedRandom;
using testing::RecordingWaits;
using testing::TempFolder;
namespace fs = std::filesystem;

const std::vector<Text> kLines = {
    "czesc", "lubie moj rower", "jak sie masz?", "co to jest kot", "kot to zwierze", "ala ma kota i psa", "12",
    "a ty?"};

// Chance that fails with an allocation failure at one draw.
class FailingRandom final : public Random {
public:
    int Draw(int n) override {
        if (++draws == failAt) throw std::bad_alloc();
        return inner.Draw(n);
    }
    QueuedRandom inner;
    int draws = 0;
    int failAt = -1;
};

struct Bot {
    Bot(const std::filesystem::path& folder, bool journal, bool learn = true) {
        controls.learn = learn;
        session = std::make_unique<Session>(SessionPorts{random, controls, stage, journal, folder});
        session->Start();
    }
    void Say(const std::vector<Text>& lines) {
        for (const Text& line : lines) session->BNapiszClick(line);
    }
    FakeControls controls;
    RecordingWaits waits;
    FakeAgent agent;
    AgentStage stage{agent, waits};
    FailingRandom random;
    std::unique_ptr<Session> session;
};

struct Files {
    std::string dictionary, generator, log;
    static Files Read(const TempFolder& folder) {
        return {TempFolder::Read(folder.File("dict.ai")), TempFolder::Read(folder.File("generate.ai")),
                TempFolder::Read(folder.File("rozmowa.log"))};
    }
    friend bool operator==(const Files&, const Files&) = default;
};

class SessionJournalTest : public ::testing::Test {
protected:
    void SetUp() override { WriteKnowledge(); }
    void WriteKnowledge() const {
        TempFolder::Write(folder.File("dict.ai"), testing::kScenarioDictionary);
        TempFolder::Write(folder.File("generate.ai"), TempFolder::Lines({"ala ma=2;", "kota=", "jak sie=4;", "masz="}));
        TempFolder::Write(folder.File("imiona.ai"), testing::kScenarioNames);
        fs::remove(folder.File("rozmowa.log"));
    }
    // What a session that says lines and closes writes.
    Files ClosedRun(const std::vector<Text>& lines, bool learn = true) const {
        Bot run(folder.path(), false, learn);
        run.Say(lines);
        run.session->FormCloseQuery();
        Files files = Files::Read(folder);
        WriteKnowledge();
        return files;
    }
    TempFolder folder;
};

TEST_F(SessionJournalTest, ASessionThatNeverClosedIsRecoveredAsItsCloseWouldHaveSaved) {
    for (std::size_t turns : {std::size_t{0}, std::size_t{1}, std::size_t{4}, kLines.size()}) {
        const std::vector<Text> said(kLines.begin(), kLines.begin() + static_cast<long>(turns));
        const Files expected = ClosedRun(said);
        {
            Bot killed(folder.path(), true);
            killed.Say(said);
            EXPECT_TRUE(fs::exists(folder.File(kJournalFile)));
        }  // gone without a close
        Bot next(folder.path(), true);
        EXPECT_EQ(Files::Read(folder), expected) << turns << " turns";
        std::size_t changes = 0;
        for (const auto& turn : ReadJournal(TempFolder::Read(folder.File(kJournalFile))).turns) changes += turn.size();
        EXPECT_EQ(changes, 0u);
        // A journal that holds no turn is removed without a word.
        const std::vector<std::string> notices = next.session->TakeNotices();
        ASSERT_EQ(notices.size(), turns == 0 ? 0u : 1u);
        if (turns > 0) {
            EXPECT_EQ(notices[0].rfind("recovered ", 0), 0u) << notices[0];
        }
        EXPECT_TRUE(next.session->TakeNotices().empty());
        // The new journal is over the files just written, and starts afresh.
        const JournalContents fresh = ReadJournal(TempFolder::Read(folder.File(kJournalFile)));
        ASSERT_TRUE(fresh.header);
        EXPECT_EQ(*fresh.header, HeaderOf(expected.dictionary, expected.generator));
        // The recovered session goes on as a fresh start on those files.
        next.Say({"lubie moj rower"});
        next.session->FormCloseQuery();
        EXPECT_FALSE(fs::exists(folder.File(kJournalFile)));
        WriteKnowledge();
    }
}

TEST_F(SessionJournalTest, WithLearningClearedAtTheLastRecordOnlyTheLogIsRecovered) {
    const std::string log = ClosedRun({kLines[1], kLines[2]}, false).log;
    const Files before = Files::Read(folder);
    {
        Bot killed(folder.path(), true);
        killed.Say({kLines[1], kLines[2]});
        killed.controls.learn = false;
        killed.session->LearnToggled();
    }
    Bot next(folder.path(), true);
    EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")), before.dictionary);
    EXPECT_EQ(TempFolder::Read(folder.File("generate.ai")), before.generator);
    EXPECT_EQ(TempFolder::Read(folder.File("rozmowa.log")), log);
}

TEST_F(SessionJournalTest, AJournalThatDoesNotFitTheFilesIsKeptAsideUnapplied) {
    {
        Bot killed(folder.path(), true);
        killed.Say({kLines[1], kLines[3]});
    }
    const std::string journal = TempFolder::Read(folder.File(kJournalFile));
    // Edited by hand since: the journal is not applied at all.
    TempFolder::Write(folder.File("dict.ai"), testing::kScenarioDictionary + "nowy=wpis;\r\n");
    const Files edited = Files::Read(folder);
    Bot next(folder.path(), true);
    EXPECT_EQ(Files::Read(folder), edited);
    EXPECT_EQ(TempFolder::Read(folder.File(std::string(kJournalFile) + ".1")), journal);
    const std::vector<std::string> notices = next.session->TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("velmor.journal.1"), std::string::npos) << notices[0];
    // A second one goes beside the first.
    next.session.reset();
    Bot third(folder.path(), true);
    EXPECT_TRUE(fs::exists(folder.File(std::string(kJournalFile) + ".1")));
    EXPECT_FALSE(fs::exists(folder.File(std::string(kJournalFile) + ".2")));  // that one held no change and fit
}

TEST_F(SessionJournalTest, TheCloseDeletesTheJournalOnlyWhenItSaved) {
    Bot run(folder.path(), true);
    run.Say({kLines[1]});
    fs::create_directory(folder.File("rozmowa.log"));  // the log cannot be written
    EXPECT_THROW(run.session->FormCloseQuery(), Failure);
    EXPECT_TRUE(fs::exists(folder.File(kJournalFile)));
    fs::remove(folder.File("rozmowa.log"));
    run.session->FormCloseQuery();
    EXPECT_FALSE(fs::exists(folder.File(kJournalFile)));
}

TEST_F(SessionJournalTest, AnAllocationFailureInATurnLeavesTheKnowledgeAsBefore) {
    for (const bool journal : {false, true}) {
        Bot run(folder.path(), journal);
        run.Say({kLines[0], kLines[1]});
        const std::vector<Text> dictionary = run.session->knowledge().dictionary.Lines();
        const std::string chain = JoinGeneratorText(run.session->knowledge().generator);
        // The chain learns before the scan's first draw: that draw fails.
        run.random.failAt = run.random.draws + 1;
        EXPECT_THROW(run.session->BNapiszClick("co to jest nowy pies"), std::bad_alloc);
        EXPECT_EQ(run.session->knowledge().dictionary.Lines(), dictionary);
        EXPECT_EQ(JoinGeneratorText(run.session->knowledge().generator), chain);
        EXPECT_EQ(run.controls.log.back(), "Ty: co to jest nowy pies");
        // The session goes on and saves.
        run.Say({kLines[2], kLines[3]});
        run.session->FormCloseQuery();
        run.random.failAt = -1;
        const Files saved = Files::Read(folder);
        WriteKnowledge();
        Bot reference(folder.path(), false);
        reference.Say({kLines[0], kLines[1], kLines[2], kLines[3]});
        reference.session->FormCloseQuery();
        EXPECT_EQ(Files::Read(folder).dictionary, saved.dictionary);
        EXPECT_EQ(Files::Read(folder).generator, saved.generator);
        WriteKnowledge();
    }
}

// The failed turn's knowledge changes leave the journal with it; its chat-log
// lines stay: a kill after it recovers what the close would have saved.
TEST_F(SessionJournalTest, ATurnUndoneByAnAllocationFailureIsRecoveredAsTheCloseWouldSaveIt) {
    auto script = [](Bot& bot) {
        bot.Say({kLines[0], kLines[1]});
        bot.random.failAt = bot.random.draws + 1;
        EXPECT_THROW(bot.session->BNapiszClick("co to jest nowy pies"), std::bad_alloc);
        bot.random.failAt = -1;
        bot.Say({kLines[2], kLines[5]});
    };
    Files expected;
    {
        Bot closed(folder.path(), true);
        script(closed);
        closed.session->FormCloseQuery();
        expected = Files::Read(folder);
        WriteKnowledge();
    }
    {
        Bot killed(folder.path(), true);
        script(killed);
    }  // gone without a close
    Bot next(folder.path(), true);
    EXPECT_EQ(Files::Read(folder), expected);
    EXPECT_NE(expected.log.find("Ty: co to jest nowy pies"), std::string::npos);
}

// Records written twice (a block of them, as a faulty disk or a copy can
// leave) are applied once; a byte changed in the middle of the journal keeps
// the whole turns before its record, and the journal as it was is kept
// beside and told of.
TEST_F(SessionJournalTest, ARepeatedBlockIsAppliedOnceAndDamageKeepsTheTurnsBeforeIt) {
    const std::vector<Text> said = {kLines[1], kLines[3], kLines[4], kLines[5]};
    const Files all = ClosedRun(said);
    const Files firstTwo = ClosedRun({said[0], said[1]});
    {
        Bot killed(folder.path(), true);
        killed.Say(said);
    }
    const std::string journal = TempFolder::Read(folder.File(kJournalFile));
    const JournalContents contents = ReadJournal(journal);
    ASSERT_EQ(contents.turns.size(), said.size() + 0);
    // Where the second and the third turn end.
    std::vector<std::size_t> ends;
    for (std::size_t at = journal.find(" E\n"); at != std::string::npos; at = journal.find(" E\n", at + 1)) {
        ends.push_back(at + 3);
    }
    ASSERT_EQ(ends.size(), said.size());

    std::string twice = journal;
    twice.insert(ends[2], journal.substr(ends[0], ends[2] - ends[0]));
    TempFolder::Write(folder.File(kJournalFile), twice);
    {
        Bot next(folder.path(), true);
        EXPECT_EQ(Files::Read(folder), all);
        const std::vector<std::string> notices = next.session->TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("records written twice were read once"), std::string::npos) << notices[0];
    }
    WriteKnowledge();

    std::string flipped = journal;
    const std::size_t inThird = journal.find("Ty: " + said[2]);
    ASSERT_NE(inThird, std::string::npos);
    flipped[inThird + 1] = 'X';
    TempFolder::Write(folder.File(kJournalFile), flipped);
    {
        Bot next(folder.path(), true);
        EXPECT_EQ(Files::Read(folder), firstTwo);
        EXPECT_EQ(TempFolder::Read(folder.File(std::string(kJournalFile) + ".1")), flipped);
        const std::vector<std::string> notices = next.session->TakeNotices();
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[0],
                  "velmor.journal is damaged after its first 2 turns: what follows them is not applied, "
                  "and the whole journal is kept as velmor.journal.1");
        EXPECT_EQ(notices[1].rfind("recovered ", 0), 0u) << notices[1];
    }
}

// A recovery that cannot save keeps the journal, and the new session is
// recorded after it: killed too, the next start recovers both sessions as
// the second one's close would have saved them (which saves what the first
// one learned whatever the box says; with it checked, as two sessions that
// closed one after the other).
TEST_F(SessionJournalTest, ASessionAfterARecoveryThatCouldNotSaveIsJournalledToo) {
    const std::vector<Text> first = {kLines[1], kLines[3]};
    const std::vector<Text> second = {kLines[4], kLines[5], kLines[2]};
    Files sequential;
    {
        Bot a(folder.path(), false);
        a.Say(first);
        a.session->FormCloseQuery();
        Bot b(folder.path(), false);
        b.Say(second);
        b.session->FormCloseQuery();
        sequential = Files::Read(folder);
        WriteKnowledge();
    }
    for (const bool learnSecond : {true, false}) {
        // The first session killed; the recovery saves dict.ai, then fails at
        // the log; the second session closes, or is killed as well.
        Files closed;
        for (const bool kill : {false, true}) {
            {
                Bot killed(folder.path(), true);
                killed.Say(first);
            }
            fs::create_directory(folder.File("rozmowa.log"));
            {
                Bot b(folder.path(), true, learnSecond);
                const std::vector<std::string> notices = b.session->TakeNotices();
                ASSERT_EQ(notices.size(), 1u);
                EXPECT_EQ(notices[0],
                          "the last session could not be saved: Cannot create file rozmowa.log. "
                          "velmor.journal is kept, this session is recorded after it, and both are saved at "
                          "the close");
                b.Say(second);
                fs::remove(folder.File("rozmowa.log"));
                if (!kill) {
                    b.session->FormCloseQuery();
                    closed = Files::Read(folder);
                    EXPECT_FALSE(fs::exists(folder.File(kJournalFile)));
                }
            }
            if (kill) {
                Bot c(folder.path(), true);
                EXPECT_EQ(Files::Read(folder), closed) << learnSecond;
                EXPECT_EQ(c.session->TakeNotices().size(), 1u);
            }
            WriteKnowledge();
            fs::remove(folder.File(kJournalFile));
        }
        if (learnSecond) {
            EXPECT_EQ(closed, sequential);
        }
    }
}

// A close whose "F" record the journal cannot take (a file size limit the
// journal has reached and the small knowledge files stay under, as a disk
// failing for the journal alone) fails before replacing any file; a second
// close, the journal still taking nothing, saves without it. (In a child
// process: the limit is the process's.)
TEST_F(SessionJournalTest, ACloseTheJournalCannotRecordFailsOnceThenSavesWithoutIt) {
    const Files expected = ClosedRun({kLines[1], kLines[3]});
    const Files before = Files::Read(folder);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        int code = 0;
        try {
            Bot bot(folder.path(), true);
            bot.Say({kLines[1], kLines[3]});
            bot.session->WriteJournal();
            const auto size = fs::file_size(folder.File(kJournalFile));
            const rlimit limit{size, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                bot.session->FormCloseQuery();
                code = 2;
            } catch (const Failure& failure) {
                if (std::string(failure.what()) != "Cannot create file velmor.journal.") code = 3;
            }
            if (code == 0 && !(Files::Read(folder) == before)) code = 4;
            // The journal still takes nothing (the knowledge files stay under
            // the limit): the second close saves without it.
            if (code == 0) bot.session->FormCloseQuery();
        } catch (...) {
            code = 5;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Files::Read(folder), expected);
    EXPECT_FALSE(fs::exists(folder.File(kJournalFile)));
}

TEST_F(SessionJournalTest, OffNoJournalIsWrittenOrRecovered) {
    {
        Bot killed(folder.path(), true);
        killed.Say({kLines[1]});
    }
    const std::string journal = TempFolder::Read(folder.File(kJournalFile));
    const Files before = Files::Read(folder);
    Bot off(folder.path(), false);
    off.Say({kLines[2]});
    EXPECT_EQ(TempFolder::Read(folder.File(kJournalFile)), journal);
    EXPECT_EQ(Files::Read(folder), before);
    EXPECT_TRUE(off.session->TakeNotices().empty());
}

}  // namespace
}  // namespace velmor
