// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Saving under faults: the previous file stays intact and loadable, the
// error is the bot's own, and nothing half-written is left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "knowledge/dictionary.h"
#include "knowledge/generator_table.h"
#include "knowledge/journal_file.h"
#include "knowledge/journal_format.h"
#include "knowledge/line_file.h"
#include "support/bot.h"
#include "support/temp_folder.h"
#include "text/failure.h"

namespace velmor {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

std::size_t FilesIn(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

// Runs save in a child process and returns its exit status: 0 saved, 1 the
// bot's "Cannot create file" error, anything else a fault of the test.
template <typename Prepare>
int SaveInChild(const std::string& path, const std::string& bytes, Prepare prepare) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        prepare();
        try {
            WriteWholeFile(path, bytes);
        } catch (const Failure& e) {
            ::_exit(std::string(e.what()) == "Cannot create file " + path ? 1 : 3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(FaultInjection, ReadOnlyFolder) {
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0755);  // so that the other user can reach the folder under test
    fs::create_directory(folder.File("kb"));
    TempFolder::Write(folder.File("kb/dict.ai"), "old\r\n");
    ::chmod(folder.File("kb/dict.ai").c_str(), 0666);
    ::chmod(folder.File("kb").c_str(), 0555);
    // A user who may not write in the folder: as root, become nobody first.
    const int status = SaveInChild(folder.File("kb/dict.ai"), "new\r\n", [] {
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(4);
    });
    ::chmod(folder.File("kb").c_str(), 0755);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(TempFolder::Read(folder.File("kb/dict.ai")), "old\r\n");
    EXPECT_EQ(FilesIn(folder.File("kb")), 1u);
}

TEST(FaultInjection, FullDevice) {
    TempFolder folder;
    TempFolder::Write(folder.File("dict.ai"), "old\r\n");
    const std::string big(1 << 20, 'x');
    // A file size limit makes every write past it fail, as a full disk does.
    const int status = SaveInChild(folder.File("dict.ai"), big, [] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")), "old\r\n");
    EXPECT_EQ(FilesIn(folder.path()), 1u);

    // A real small filesystem, where the machine lets us mount one.
    fs::create_directory(folder.File("small"));
    if (::mount("velmor-test", folder.File("small").c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    TempFolder::Write(folder.File("small/dict.ai"), "old\r\n");
    try {
        WriteWholeFile(folder.File("small/dict.ai"), big);
        ADD_FAILURE() << "a save onto a full filesystem succeeded";
    } catch (const Failure& e) {
        EXPECT_EQ(e.what(), "Cannot create file " + folder.File("small/dict.ai"));
    }
    EXPECT_EQ(TempFolder::Read(folder.File("small/dict.ai")), "old\r\n");
    EXPECT_EQ(FilesIn(folder.File("small")), 1u);
    ::umount(folder.File("small").c_str());
}

// The journal on a disk that fills in the middle of a record (a file size
// limit: the write stops part way) and then has room again: the part is cut
// off, the refused record is written again whole, and the file reads back
// as every record in order, nothing damaged.
TEST(FaultInjection, AJournalWriteCutShortIsCutBackAndTriedAgain) {
    TempFolder folder;
    const std::string path = folder.File("velmor.journal");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        std::string header;
        AppendHeaderRecord(header, JournalHeader{});
        std::string error;
        auto journal = JournalFile::Create(path, header, error);
        if (!journal) ::_exit(2);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit tight{1000, limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tight);
        std::uint64_t sequence = 1;
        int refused = 0;
        for (int turn = 0; turn < 20; ++turn) {
            std::string records;
            AppendLogRecord(records, sequence, "Ty: " + std::string(90, static_cast<char>('a' + turn)));
            AppendTurnEndRecord(records, sequence);
            while (!journal->Append(records)) {
                if (journal->Failure().empty() || ++refused > 1 || fs::file_size(path) > 1000) ::_exit(3);
                ::setrlimit(RLIMIT_FSIZE, &limit);  // room again
            }
        }
        ::_exit(refused == 1 && journal->Flush() ? 0 : 4);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const JournalContents contents = ReadJournal(TempFolder::Read(path));
    EXPECT_FALSE(contents.damaged || contents.tornTail);
    ASSERT_EQ(contents.turns.size(), 20u);
    for (std::size_t turn = 0; turn < 20; ++turn) {
        EXPECT_EQ(contents.turns[turn].at(0).text, "Ty: " + std::string(90, static_cast<char>('a' + turn)));
    }
}

TEST(FaultInjection, KilledAtAnyMomentOfTheSave) {
    TempFolder folder;
    std::vector<Text> linesA, linesB;
    for (int i = 0; i < 40000; ++i) {
        linesA.push_back("klucz" + std::to_string(i) + "=a;b;c;");
        linesB.push_back("inny" + std::to_string(i) + "=x;");
    }
    const std::string a = JoinLines(linesA);
    const std::string b = JoinLines(linesB);
    TempFolder::Write(folder.File("dict.ai"), a);
    int killedMidway = 0;
    for (int step = 0; step < 40; ++step) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int round = 0;; ++round) WriteWholeFile(folder.File("dict.ai"), round % 2 == 0 ? b : a);
        }
        ::usleep(static_cast<useconds_t>(step * 997));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++killedMidway;
        const std::string now = TempFolder::Read(folder.File("dict.ai"));
        ASSERT_TRUE(now == a || now == b) << "step " << step << ": " << now.size() << " bytes";
        EXPECT_EQ(LoadDictionary(folder.File("dict.ai")).dictionary.size(), 40000u);
        // A kill may leave a temporary file; it never takes the knowledge's place.
        for (const auto& e : fs::directory_iterator(folder.path())) {
            if (e.path().filename() != "dict.ai") fs::remove(e.path());
        }
    }
    EXPECT_EQ(killedMidway, 40);
}

TEST(FaultInjection, GarbageKnowledgeStillTalksAndCloses) {
    std::string garbage;
    for (int i = 0; i < 20000; ++i) garbage += static_cast<char>((i * 7919 + i / 13) % 256);
    testing::Bot bot(garbage, garbage);
    for (const char* line : {"czesc", "jak sie masz?", "co to jest", "12", "", "xd", ":*"}) {
        try {
            bot.Say(line);
        } catch (const Failure&) {
            // the bot's own errors end a turn; the next one goes on
        }
    }
    bot.session->FormCloseQuery();
    const DictionaryFile reloaded = LoadDictionary(bot.folder.File("dict.ai"));
    EXPECT_EQ(reloaded.dictionary.Lines(), bot.session->knowledge().dictionary.Lines());
    const GeneratorTable chain = LoadGeneratorTable(bot.folder.File("generate.ai"));
    EXPECT_EQ(chain.size(), bot.session->knowledge().generator.size());
}

}  // namespace
}  // namespace velmor
