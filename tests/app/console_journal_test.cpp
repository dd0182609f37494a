// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// velmor-console killed, faulted and doubled as a user's machine would do it:
// nothing a turn wrote to the journal is lost, faults in the journal are
// told once and the close still saves, a second bot on the folder touches
// nothing, and the ways a session ends all save.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "knowledge/journal_format.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A console started in startFolder with args (under prefix, e.g. strace),
// stdin a pipe held open until CloseInput (or the file inFile), stdout to a
// file, stderr to a pipe; inFile and outFile are taken from startFolder.
class Child {
public:
    Child(const fs::path& startFolder, std::vector<std::string> args, const std::string& outFile,
          std::vector<std::string> prefix = {}, const std::string& inFile = {}) {
        int in[2], err[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(err), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            testing::EnterStartFolder(startFolder);
            ::dup2(inFile.empty() ? in[0] : ::open(inFile.c_str(), O_RDONLY), 0);
            const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err[1], 2);
            for (int fd : {in[0], in[1], err[0], err[1], out}) ::close(fd);
            // LeakSanitizer cannot run under a tracer: under one, a sanitizer
            // build checks memory errors only.
            if (!prefix.empty()) {
                const char* was = ::getenv("ASAN_OPTIONS");
                const std::string options = std::string(was ? was : "") + ":detect_leaks=0";
                ::setenv("ASAN_OPTIONS", options.c_str(), 1);
            }
            std::vector<std::string> all = prefix;
            all.push_back(VELMOR_CONSOLE);
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(err[1]);
        in_ = in[1];
        err_ = err[0];
    }
    ~Child() {
        CloseInput();
        if (pid_ > 0) Wait();
        if (err_ >= 0) ::close(err_);
    }
    void Write(const std::string& text) {
        std::size_t at = 0;
        while (at < text.size()) {
            const ssize_t put = ::write(in_, text.data() + at, text.size() - at);
            if (put <= 0) return;  // it has gone
            at += static_cast<std::size_t>(put);
        }
    }
    void CloseInput() {
        if (in_ >= 0) ::close(in_);
        in_ = -1;
    }
    // One line of stderr, waiting at most ms; "" when none came.
    std::string ErrLine(int ms = 5000) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (true) {
            const std::size_t lf = err.find('\n');
            if (lf != std::string::npos) {
                std::string line = err.substr(0, lf);
                err.erase(0, lf + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0 || !ReadErr(static_cast<int>(left))) return {};
        }
    }
    void Kill() { ::kill(pid_, SIGKILL); }
    // Kills the program run under a prefix (a tracer), then the prefix: a
    // tracer killed first would let its tracee run on.
    void KillTraced() {
        const std::string children =
            TempFolder::Read("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children");
        for (std::size_t at = 0; at < children.size();) {
            const std::size_t space = children.find(' ', at);
            const pid_t child = static_cast<pid_t>(std::stol(children.substr(at, space - at)));
            ::kill(child, SIGKILL);
            if (space == std::string::npos) break;
            at = space + 1;
        }
        Kill();
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // The exit status (128 + signal for a signal); stderr read to its end.
    int Wait() {
        CloseInput();
        while (ReadErr(-1)) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }
    std::string err;

private:
    // Waits at most ms (-1: without limit) and appends one read of up to 4096 bytes. False stands
    // for a timeout, an error or the end alike; at the end poll returns at once and read gives 0.
    bool ReadErr(int ms) {
        pollfd fd{err_, POLLIN, 0};
        if (::poll(&fd, 1, ms) <= 0) return false;
        char buffer[4096];
        const ssize_t got = ::read(err_, buffer, sizeof buffer);
        if (got <= 0) return false;
        err.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
    pid_t pid_ = -1;
    int in_ = -1;
    int err_ = -1;
    int status_ = -1;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The target is removed first, so no journal, lock or temporary file of an earlier run is carried
// over.
void CopyFixture(const std::string& name, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(fs::path(VELMOR_FIXTURES) / name)) {
        fs::copy_file(entry.path(), to / entry.path().filename());
    }
}

// The knowledge files as they stand on disk. The defaulted comparison takes all three byte for
// byte.
struct Files {
    std::string dictionary, generator, log;
    static Files In(const fs::path& folder) {
        return {TempFolder::Read((folder / "dict.ai").string()), TempFolder::Read((folder / "generate.ai").string()),
                TempFolder::Read((folder / "rozmowa.log").string())};
    }
    friend bool operator==(const Files&, const Files&) = default;
};

// What an uninterrupted run of the first n lines leaves, without a journal.
class References {
public:
    // The runs are made in folder.
    References(fs::path folder, std::string fixture, std::vector<std::string> lines, std::vector<std::string> args)
        : folder_(std::move(folder)), fixture_(std::move(fixture)), lines_(std::move(lines)), args_(std::move(args)) {}
    // Runs the console on the first n lines once and remembers the result, as many kills end on
    // the same n. n must not exceed the number of lines. The reference returned stays valid,
    // because a std::map does not move its elements.
    const Files& After(std::size_t n) {
        auto it = cache_.find(n);
        if (it != cache_.end()) return it->second;
        CopyFixture(fixture_, folder_ / "reference");
        std::vector<std::string> args = {"--data-dir", "reference", "--no-journal"};
        args.insert(args.end(), args_.begin(), args_.end());
        {
            Child child(folder_, args, "reference.out");
            // The input ends after n lines, so the close runs from exactly that state; Wait
            // returns only when it is over, and the files can then be read.
            child.Write(Joined(std::vector<std::string>(lines_.begin(), lines_.begin() + static_cast<long>(n))));
            EXPECT_EQ(child.Wait(), 0) << child.err;
        }
        return cache_[n] = Files::In(folder_ / "reference");
    }

private:
    fs::path folder_;
    std::string fixture_;
    std::vector<std::string> lines_;
    std::vector<std::string> args_;
    std::map<std::size_t, Files> cache_;
};

// Counts the lines that begin with "Ty: ". The first line has no break before it and is checked by
// itself: "Ty: a\nb\nTy: c" gives 1 + 1 = 2, while "Ty: " inside a line does not count.
std::size_t CountUserLines(const std::string& out) {
    std::size_t n = out.rfind("Ty: ", 0) == 0 ? 1 : 0;
    for (std::size_t at = out.find("\nTy: "); at != std::string::npos; at = out.find("\nTy: ", at + 1)) ++n;
    return n;
}

// The scripts: ordinary talk, the bot learning answers and questions, and
// long lines whose records take many pages to write.
std::vector<std::string> Script(int which) {
    std::vector<std::string> talk = {
        "czesc",
        "lubie moj rower",
        "jak sie masz?",
        "co to jest kot",
        "kot to zwierze",
        "co robisz?",
        "hmm",
        "ala ma kota i psa",
        "12",
        "a ty?",
        "nie wiem",
        "na przyklad pies",
        "ile masz lat?",
        "sporo",
        "opowiedz cos ciekawego",
        "co to smok",
        "smok to gad",
        "jak sie nazywasz?",
        ":)",
        "glupi jestes",
        "przepraszam",
        "dobranoc",
    };
    std::vector<std::string> lines;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < talk.size(); ++i) {
            lines.push_back(talk[(i * (which + 1) + round) % talk.size()]);
            if (i % 7 == 3) {
                std::string longLine;
                for (int w = 0; w < 3000 * (which + 2); ++w) longLine += (w % 3 ? "ala " : "smok ");
                lines.push_back(longLine + "?");
            }
        }
    }
    return lines;
}

class KilledConsole : public ::testing::TestWithParam<int> {};

// Killed at random moments (before, between and inside the journal's
// writes), then started again on the same folder: the files are those of an
// uninterrupted run of every turn the journal holds whole, and it holds every
// turn whose next line had been taken.
TEST_P(KilledConsole, RecoversEveryTurnItHadWritten) {
    const int which = GetParam();
    // The folders on a memory filesystem where there is one: the test is
    // about kills, not disks, and many runs are made.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // mkdtemp writes the real name over the X's in place, so pattern holds the folder's path from
    // here on.
    std::string pattern = (base / "velmor-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path work = pattern;

    const std::vector<std::string> lines = Script(which);
    const std::vector<std::string> args = {"--no-wait", "--seed", std::to_string(40 + which)};
    References references(work, "basic", lines, args);
    const std::string fixture = VELMOR_FIXTURES "/basic";
    const Files original = Files::In(fixture);

    // Input comes from a file, so the whole talk and its end are there from the start, and the
    // console goes on into its close without the test's help.
    TempFolder::Write((work / "input").string(), Joined(lines));
    // How much a whole run writes to stdout and how long its close takes:
    // kills are placed by the talk's progress (so that a loaded machine
    // spreads them as well as an idle one), a fifth of them into the close.
    CopyFixture("basic", work / "kb");
    // A fixed seed for each script makes the chosen targets repeat from run to run, as far as
    // outBytes is the same; where exactly a kill lands still depends on timing.
    std::mt19937_64 random(static_cast<std::uint64_t>(which) * 7919u + 1u);
    std::uintmax_t outBytes = 0;
    long long closing = 0;
    {
        std::vector<std::string> a = {"--data-dir", "kb"};
        a.insert(a.end(), args.begin(), args.end());
        Child child(work, a, "kb.out", {}, "input");
        const auto start = Clock::now();
        // Watches stdout until the last user line is out. The time from there to the exit is taken
        // as the length of the close, the last reply included.
        while (CountUserLines(TempFolder::Read((work / "kb.out").string())) < lines.size() &&
               Clock::now() - start < std::chrono::seconds(20)) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        const auto talked = Clock::now();
        EXPECT_EQ(child.Wait(), 0) << child.err;
        closing = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - talked).count();
        outBytes = fs::file_size(work / "kb.out");
    }

    int torn = 0;
    int midway = 0;
    constexpr int kKills = 50;
    for (int kill = 0; kill < kKills; ++kill) {
        CopyFixture("basic", work / "kb");
        std::vector<std::string> a = {"--data-dir", "kb"};
        a.insert(a.end(), args.begin(), args.end());
        std::size_t seen = 0;
        // An old output file would already have reached the target size, and the kill would come
        // before the new console had written anything.
        fs::remove(work / "kb.out");  // a kill before the start writes none
        {
            Child child(work, a, "kb.out", {}, "input");
            // True for kills 4, 9, and so on up to 49: ten of the fifty.
            const bool inTheClose = kill % 5 == 4;
            // From 0 up to and including the full output; at 0 the kill may come before the
            // console has even started.
            const std::uintmax_t target = inTheClose ? outBytes : random() % (outBytes + 1);
            const auto start = Clock::now();
            auto written = [&work] {
                std::error_code missing;  // not made yet: nothing written
                const std::uintmax_t size = fs::file_size(work / "kb.out", missing);
                return missing ? 0 : size;
            };
            while (written() < target && Clock::now() - start < std::chrono::seconds(20)) {
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
            // Up to 299 microseconds past the target size, or, in the close, any moment of its
            // measured length. The + 1 keeps the divisor above zero.
            const auto extra = random() % static_cast<std::uint64_t>(inTheClose ? closing + 1 : 300);
            std::this_thread::sleep_for(std::chrono::microseconds(extra));
            child.Kill();
            // Only after this is the process surely gone, with its files no longer changing, so
            // the output and the journal are read later.
            child.Wait();
            seen = CountUserLines(TempFolder::Read((work / "kb.out").string()));
        }
        // What the journal holds whole.
        std::size_t turns = 0;
        if (fs::exists(work / "kb/velmor.journal")) {
            const JournalContents contents = ReadJournal(TempFolder::Read((work / "kb/velmor.journal").string()));
            // A record cut short by the kill is expected and reported as tornTail; damage anywhere
            // else is not.
            EXPECT_FALSE(contents.damaged);
            // The conversation's turns (a close adds groups of its own).
            for (const auto& group : contents.turns) {
                // any_of yields a bool, so a group counts as one turn however many log lines it
                // holds.
                turns += std::any_of(group.begin(), group.end(), [](const KnowledgeChange& change) {
                    return change.kind == KnowledgeChange::Kind::LogLine;
                });
            }
            if (contents.tornTail) ++torn;
        }
        // Killed after the close had saved everything and deleted the journal.
        const bool closed = !fs::exists(work / "kb/velmor.journal") && seen == lines.size();
        if (closed) {
            EXPECT_EQ(Files::In(work / "kb"), references.After(lines.size())) << "kill " << kill;
            continue;
        }
        // The turn shown last may be cut short; every one before it was written.
        ASSERT_GE(turns + 1, seen) << "kill " << kill;
        if (turns > 0 && turns < lines.size()) ++midway;

        // Its input pipe stays open and empty, so after recovering it sits idle. The files
        // compared below are thus the work of the recovery and not of a close.
        Child again(work, {"--data-dir", "kb", "--no-wait"}, "again.out");
        if (turns > 0) {
            const std::string told = again.ErrLine();
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the line begins with the text.
            EXPECT_EQ(told.rfind("velmor-console: recovered ", 0), 0u) << told;
            EXPECT_EQ(Files::In(work / "kb"), references.After(turns)) << "kill " << kill << ", " << turns << " turns";
        } else {
            // Nothing was recorded: the files are as they were.
            EXPECT_EQ(Files::In(work / "kb").dictionary, original.dictionary);
            EXPECT_EQ(Files::In(work / "kb").generator, original.generator);
        }
        // Ends the input, and the ordinary close that follows has to delete the journal.
        EXPECT_EQ(again.Wait(), 0) << again.err;
        EXPECT_FALSE(fs::exists(work / "kb/velmor.journal"));
    }
    std::printf("[ kills    ] %d kills, %d between the first and the last turn, %d left a torn record\n", kKills,
                midway, torn);
    // Not a vacuous run: kills landed inside the talk.
    EXPECT_GE(midway, 5);

    fs::remove_all(work);
}

// Four scripts of 50 kills each, 200 in all.
INSTANTIATE_TEST_SUITE_P(Scripts, KilledConsole, ::testing::Values(0, 1, 2, 3));

// strace's fault injection, on the journal alone.
bool HaveStrace() { return ::system("strace -V >/dev/null 2>&1") == 0; }

// A fault in a write is told once, and that the journal works again at the
// next turn that writes it; a failed flush is told once. The close saves in
// full all the same.
TEST(ConsoleJournal, FaultsInItsWritesAreToldOnceAndTheCloseStillSaves) {
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
    TempFolder folder;
    const std::vector<std::string> lines = Script(0);
    References references(folder.path(), "basic", lines, {"--no-wait", "--seed", "3"});
    const Files expected = references.After(lines.size());
    struct Fault {
        std::string inject;
        std::string told;
        bool worksAgain;
    };
    const Fault faults[] = {
        {"write:error=ENOSPC:when=2", "No space left on device", true},
        {"write:error=ENOSPC:when=5", "No space left on device", true},
        {"write:error=EIO:when=3", "Input/output error", true},
        {"fdatasync:error=EIO:when=2", "Input/output error", false},
    };
    for (const Fault& fault : faults) {
        CopyFixture("basic", folder.path() / "kb");
        const std::string journal = (folder.path() / "kb" / "velmor.journal").string();
        Child child(folder.path(), {"--data-dir", "kb", "--no-wait", "--seed", "3"}, "kb.out",
                    {"strace", "-f", "-qq", "-o", "/dev/null", "-P", journal, "-e", "trace=write,fdatasync", "-e",
                     "inject=" + fault.inject});
        child.Write(Joined(lines));
        EXPECT_EQ(child.Wait(), 0) << fault.inject << ": " << child.err;
        std::string told = "velmor-console: velmor.journal cannot be written (" + fault.told +
                           "): it is tried again at each turn, and what is learned is saved at the close\n";
        if (fault.worksAgain)
            told += "velmor-console: velmor.journal can be written again: every line so far is in it\n";
        EXPECT_EQ(child.err, told) << fault.inject;
        EXPECT_EQ(Files::In(folder.path() / "kb"), expected) << fault.inject;
        EXPECT_FALSE(fs::exists(folder.path() / "kb/velmor.journal"));
        EXPECT_EQ(CountUserLines(TempFolder::Read(folder.File("kb.out"))), lines.size());
    }
}

// How many turns of the conversation a journal holds whole (a close or a
// recovery adds groups of its own, without chat-log lines).
std::size_t JournalledTurns(const fs::path& journal) {
    if (!fs::exists(journal)) return 0;
    const JournalContents contents = ReadJournal(TempFolder::Read(journal.string()));
    std::size_t turns = 0;
    for (const auto& group : contents.turns) {
        turns += std::any_of(group.begin(), group.end(), [](const KnowledgeChange& change) {
            return change.kind == KnowledgeChange::Kind::LogLine;
        });
    }
    return turns;
}

// A console on folder kb of work told lines, killed once its journal holds
// every one of them whole (after the turns it held, when it goes on in it).
void TalkAndKill(const fs::path& work, const std::vector<std::string>& lines, const std::vector<std::string>& args,
                 std::vector<std::string> prefix = {}, std::string* told = nullptr, std::size_t held = 0) {
    std::vector<std::string> a = {"--data-dir", "kb"};
    a.insert(a.end(), args.begin(), args.end());
    Child child(work, a, "kb.out", std::move(prefix));
    child.Write(Joined(lines));
    const std::size_t all = held + lines.size();
    const auto start = Clock::now();
    while (JournalledTurns(work / "kb/velmor.journal") < all && Clock::now() - start < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(JournalledTurns(work / "kb/velmor.journal"), all);
    child.KillTraced();
    child.Wait();
    if (told != nullptr) *told = child.err;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to);
}

// A recovery killed at each of its writes, flushes, cuts, renames and
// deletions (and the close after it: the input is empty), then started again:
// every run ends with the files of an uninterrupted run of the killed
// session's turns, and no journal.
TEST(ConsoleRecovery, KilledAtEachOfItsStepsTheNextStartReachesTheSameFiles) {
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
    TempFolder folder;
    const fs::path work = folder.path();
    std::vector<std::string> lines = Script(1);
    lines.resize(12);
    const std::vector<std::string> args = {"--no-wait", "--seed", "21"};
    References references(work, "basic", lines, args);
    const Files expected = references.After(lines.size());
    CopyFixture("basic", work / "kb");
    TalkAndKill(work, lines, args);
    CopyFolder(work / "kb", work / "killed");
    fs::remove(work / "killed/velmor.lock");
    // And a record torn by the kill, which the recovery cuts off first.
    {
        const std::string journal = TempFolder::Read(folder.File("killed/velmor.journal"));
        TempFolder::Write(folder.File("killed/velmor.journal"), journal + "0badf00d 9999 T Ty: pol");
    }

    int kills = 0;
    std::map<std::string, int> killsOf;
    for (const char* call : {"write", "fdatasync", "fsync", "ftruncate", "rename", "unlink"}) {
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 400) << call;
            CopyFolder(work / "killed", work / "kb");
            const std::string at = std::string(call) + " " + std::to_string(n);
            // The input stays open: the console waits for it once the
            // recovery is done, and is killed there if no step killed it.
            bool killedInside = false;
            {
                Child child(work, {"--data-dir", "kb", "--no-wait"}, "kb.out",
                            {"strace", "-f", "-qq", "-o", "/dev/null", "-e", std::string("trace=") + call, "-e",
                             std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(n)});
                const std::string told = child.ErrLine(10000);
                if (told.empty()) {
                    killedInside = child.Wait() == 128 + SIGKILL;
                    EXPECT_TRUE(killedInside) << at << ": " << child.err;
                } else {
                    // No step of the recovery was killed: it is done. (A kill
                    // would reach strace, not the console.)
                    EXPECT_EQ(told.rfind("velmor-console: recovered ", 0), 0u) << at << ": " << told;
                    EXPECT_EQ(Files::In(work / "kb"), expected) << at;
                    break;
                }
            }
            // A journal with turns left is recovered by the next start;
            // without, the files are final already.
            if (JournalledTurns(work / "kb/velmor.journal") > 0) {
                Child again(work, {"--data-dir", "kb", "--no-wait"}, "again.out");
                const std::string told = again.ErrLine(10000);
                EXPECT_EQ(told.rfind("velmor-console: recovered ", 0), 0u) << at << ": " << told;
                EXPECT_EQ(Files::In(work / "kb"), expected) << at;
                again.Kill();
                again.Wait();
            } else {
                EXPECT_EQ(Files::In(work / "kb"), expected) << at;
            }
            for (const auto& entry : fs::directory_iterator(work / "kb")) {
                EXPECT_EQ(entry.path().filename().string().rfind("velmor.journal.", 0), std::string::npos) << at;
            }
            if (!killedInside) break;
            ++kills;
            ++killsOf[call];
        }
    }
    std::printf("[ kills    ] %d kills inside a recovery:", kills);
    for (const auto& [call, count] : killsOf) std::printf(" %s %d", call.c_str(), count);
    std::printf("\n");
    // Each of the recovery's steps was reached: the two records of its saves
    // and the saves' three renames, their flushes, the journal's deletion.
    EXPECT_GE(killsOf["rename"], 3);
    EXPECT_GE(killsOf["fdatasync"], 2);
    EXPECT_GE(killsOf["fsync"], 6);
    EXPECT_GE(killsOf["unlink"], 1);
}

// An I/O error at the recovery's first rename (dict.ai) or its second
// (rozmowa.log): the new session is told, is journalled after the old
// journal, and is killed too; the next start recovers both sessions as two
// sessions that closed one after the other.
TEST(ConsoleRecovery, AFailedRecoverySaveThenAKillKeepsBothSessions) {
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
    TempFolder folder;
    const fs::path work = folder.path();
    std::vector<std::string> first = Script(2);
    first.resize(8);
    std::vector<std::string> second = Script(3);
    second.resize(9);
    const std::vector<std::string> args1 = {"--no-wait", "--seed", "31"};
    const std::vector<std::string> args2 = {"--no-wait", "--seed", "32"};
    // Both sessions closed, one after the other.
    CopyFixture("basic", work / "ref");
    for (int part = 0; part < 2; ++part) {
        std::vector<std::string> a = {"--data-dir", "ref", "--no-journal"};
        const auto& args = part == 0 ? args1 : args2;
        a.insert(a.end(), args.begin(), args.end());
        Child child(work, a, "ref.out");
        child.Write(Joined(part == 0 ? first : second));
        EXPECT_EQ(child.Wait(), 0) << child.err;
    }
    const Files expected = Files::In(work / "ref");
    CopyFixture("basic", work / "kb");
    TalkAndKill(work, first, args1);
    CopyFolder(work / "kb", work / "killed");
    fs::remove(work / "killed/velmor.lock");

    const char* const failing[] = {"dict.ai", "rozmowa.log"};
    for (int when = 1; when <= 2; ++when) {
        CopyFolder(work / "killed", work / "kb");
        std::string told;
        TalkAndKill(work, second, args2,
                    {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=rename", "-e",
                     "inject=rename:error=EIO:when=" + std::to_string(when)},
                    &told, first.size());
        EXPECT_EQ(told, std::string("velmor-console: the last session could not be saved: Cannot create file ") +
                            failing[when - 1] +
                            ". velmor.journal is kept, this session is recorded after it, and both are saved at the "
                            "close\n")
            << when;
        Child again(work, {"--data-dir", "kb", "--no-wait"}, "again.out");
        const std::string recovered = again.ErrLine();
        EXPECT_EQ(recovered.rfind("velmor-console: recovered ", 0), 0u) << recovered;
        EXPECT_EQ(Files::In(work / "kb"), expected) << "rename " << when;
        EXPECT_EQ(again.Wait(), 0) << again.err;
        EXPECT_FALSE(fs::exists(work / "kb/velmor.journal"));
    }
}

// A disk full for a while (the journal's writes from the A-th to the B-th
// refused), then freed, then the console killed: the records a full disk
// refused were written once it took them again, so the next start recovers
// every line, as an uninterrupted run of them all.
TEST(ConsoleJournal, ADiskFullForAWhileLosesNoTurnOfTheJournal) {
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
    TempFolder folder;
    const fs::path work = folder.path();
    std::vector<std::string> lines = Script(2);
    lines.resize(20);
    const std::vector<std::string> args = {"--no-wait", "--seed", "17"};
    References references(work, "basic", lines, args);
    const Files expected = references.After(lines.size());
    const std::pair<int, int> full[] = {{2, 2}, {2, 9}, {4, 5}, {7, 19}, {12, 13}, {3, 18}};
    for (const auto& [from, to] : full) {
        const std::string at = std::to_string(from) + ".." + std::to_string(to);
        CopyFixture("basic", work / "kb");
        std::string told;
        TalkAndKill(work, lines, args,
                    {"strace", "-f", "-qq", "-o", "/dev/null", "-P", (work / "kb/velmor.journal").string(), "-e",
                     "trace=write", "-e", "inject=write:error=ENOSPC:when=" + at},
                    &told);
        EXPECT_EQ(told,
                  "velmor-console: velmor.journal cannot be written (No space left on device): it is tried again at "
                  "each turn, and what is learned is saved at the close\n"
                  "velmor-console: velmor.journal can be written again: every line so far is in it\n")
            << at;
        EXPECT_FALSE(ReadJournal(TempFolder::Read(folder.File("kb/velmor.journal"))).damaged) << at;
        Child again(work, {"--data-dir", "kb", "--no-wait"}, "again.out");
        EXPECT_EQ(again.ErrLine().rfind("velmor-console: recovered ", 0), 0u) << at;
        EXPECT_EQ(Files::In(work / "kb"), expected) << at;
    }
}

// A journal that cannot be made at the start (a disk full then): it is made
// at the first turn that can, with every turn before it, so a kill after the
// talk loses no line.
TEST(ConsoleJournal, AJournalThatCannotBeMadeAtTheStartIsMadeLater) {
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
    TempFolder folder;
    const fs::path work = folder.path();
    std::vector<std::string> lines = Script(3);
    lines.resize(10);
    const std::vector<std::string> args = {"--no-wait", "--seed", "29"};
    References references(work, "basic", lines, args);
    for (const char* refused : {"1", "1..3"}) {
        CopyFixture("basic", work / "kb");
        std::string told;
        TalkAndKill(work, lines, args,
                    {"strace", "-f", "-qq", "-o", "/dev/null", "-P", (work / "kb/velmor.journal").string(), "-e",
                     "trace=openat", "-e", std::string("inject=openat:error=ENOSPC:when=") + refused},
                    &told);
        EXPECT_EQ(told,
                  "velmor-console: velmor.journal cannot be written (No space left on device): it is tried again at "
                  "each turn, and what is learned is saved at the close\n"
                  "velmor-console: velmor.journal can be written again: every line so far is in it\n")
            << refused;
        Child again(work, {"--data-dir", "kb", "--no-wait"}, "again.out");
        EXPECT_EQ(again.ErrLine().rfind("velmor-console: recovered ", 0), 0u) << refused;
        EXPECT_EQ(Files::In(work / "kb"), references.After(lines.size())) << refused;
    }
}

// A disk that fills (a file size limit: every file the console writes stops
// growing at it, as on a full disk) during the talk, so that the journal
// takes no more records from some line on and the close fails: the console
// says which lines the journal lacks, and once there is room again the next
// start recovers exactly the lines before them. Over many sizes.
TEST(ConsoleJournal, AFailedCloseOnAFullDiskSaysWhichLinesAreNotInTheJournal) {
    TempFolder folder;
    const fs::path work = folder.path();
    // Lines of a few hundred bytes each, so the disk fills at many places.
    std::vector<std::string> lines;
    const std::vector<std::string> talk = Script(0);
    for (std::size_t i = 0; lines.size() < 16; ++i) {
        if (talk[i].size() > 1000) continue;
        std::string line = talk[i];
        for (std::size_t w = 0; w < 20 + 15 * (i % 4); ++w) line += w % 2 ? " ala" : " kot";
        lines.push_back(line);
    }
    const std::vector<std::string> args = {"--no-wait", "--seed", "23"};
    References references(work, "basic", lines, args);
    const std::regex told(
        "velmor-console: velmor.journal cannot be written \\(File too large\\): it is tried again at each turn, and "
        "what is learned is saved at the close\n"
        "Cannot create file (dict.ai|velmor.journal).\n"
        "velmor-console: (line|lines) ([0-9]+)( to ([0-9]+))? of this session could not be written to velmor.journal "
        "\\(File too large\\): the next start cannot recover them\n");
    std::set<std::size_t> firstsLost;
    // Sizes in blocks of 512 bytes (as "ulimit -f" counts them).
    for (const int blocks : {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16}) {
        const std::string kib = std::to_string(blocks * 512) + " bytes";
        CopyFixture("basic", work / "kb");
        std::vector<std::string> a = {"--data-dir", "kb"};
        a.insert(a.end(), args.begin(), args.end());
        std::string err;
        {
            Child child(work, a, "/dev/null",
                        {"sh", "-c", "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; exec \"$@\"", "sh"});
            child.Write(Joined(lines));
            EXPECT_EQ(child.Wait(), 1) << kib << ": " << child.err;
            err = child.err;
        }
        std::smatch match;
        if (!std::regex_match(err, match, told)) {
            ADD_FAILURE() << kib << ": " << err;
            continue;
        }
        const std::size_t lost = std::stoul(match[3]);
        const std::size_t last = match[5].matched ? std::stoul(match[5]) : lost;
        EXPECT_EQ(last, lines.size()) << kib;
        EXPECT_EQ(match[2] == "line", lost == last) << kib;
        firstsLost.insert(lost);
        // Room again: the lines before the first one lost are recovered.
        Child again(work, {"--data-dir", "kb", "--no-wait"}, "again.out");
        if (lost > 1) {
            EXPECT_EQ(again.ErrLine().rfind("velmor-console: recovered ", 0), 0u) << kib;
        }
        const Files expected = references.After(lost - 1);
        const Files now = Files::In(work / "kb");
        EXPECT_TRUE(now.dictionary == expected.dictionary) << kib << ", " << lost;
        EXPECT_TRUE(now.generator == expected.generator) << kib << ", " << lost;
        if (lost > 1) {
            EXPECT_TRUE(now.log == expected.log) << kib << ", " << lost;
        }
    }
    std::printf("[ full     ] the journal stopped before lines:");
    for (std::size_t lost : firstsLost) std::printf(" %zu", lost);
    std::printf("\n");
    // Not a vacuous run: the disk filled at several places of the talk.
    EXPECT_GE(firstsLost.size(), 3u);
}

// Memory that runs out anywhere, in a turn or outside one (reading a line of
// a megabyte, writing its records, telling the notices, the close), under
// address-space limits around those where it runs out: never an abort; the
// session ends saved, or with its journal kept, which the next start
// recovers.
#if defined(__SANITIZE_ADDRESS__)
#define VELMOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMOR_ADDRESS_SANITIZER 1
#endif
#endif
TEST(ConsoleEnds, MemoryRunningOutNeverAborts) {
#ifdef VELMOR_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here";
#endif
    TempFolder folder;
    std::string talk = "czesc\n";
    for (int i = 0; i < 83334; ++i) talk += "ala ma kota ";
    talk += "\nco to jest kot\nlubie smoki\n";
    TempFolder::Write(folder.File("talk"), talk);
    int short_ = 0;
    int kept = 0;
    for (int kib = 8000; kib <= 40000; kib += 1000) {
        CopyFixture("basic", folder.path() / "kb");
        const std::string at = std::to_string(kib) + " KiB";
        int status = 0;
        std::string err;
        {
            Child child(folder.path(), {"--data-dir", "kb", "--no-wait", "--seed", "2"}, "/dev/null",
                        {"sh", "-c", "ulimit -v " + std::to_string(kib) + "; exec \"$@\"", "sh"}, "talk");
            status = child.Wait();
            err = child.err;
        }
        EXPECT_TRUE(status == 0 || status == 1) << at << ": " << status << " " << err;
        EXPECT_EQ(err.find("terminate called"), std::string::npos) << at << ": " << err;
        if (err.find("bad_alloc") != std::string::npos || err.find("memory ran") != std::string::npos ||
            err.find("Resource temporarily unavailable") != std::string::npos) {
            ++short_;
        }
        if (fs::exists(folder.path() / "kb/velmor.journal")) {
            ++kept;
            EXPECT_EQ(status, 1) << at;
            Child again(folder.path(), {"--data-dir", "kb", "--no-wait"}, "again.out");
            again.CloseInput();
            EXPECT_EQ(again.Wait(), 0) << at << ": " << again.err;
            EXPECT_FALSE(fs::exists(folder.path() / "kb/velmor.journal")) << at;
        }
    }
    std::printf("[ memory   ] %d of 33 limits ran short, %d of them left the journal for the next start\n", short_,
                kept);
    EXPECT_GE(short_, 3);
}

TEST(ConsoleJournal, OffTheRunIsTheSameAndLeavesNoJournal) {
    TempFolder folder;
    const std::vector<std::string> lines = Script(1);
    std::string outs[2];
    Files files[2];
    for (int on = 0; on < 2; ++on) {
        CopyFixture("basic", folder.path() / "kb");
        std::vector<std::string> a = {"--data-dir", "kb", "--no-wait", "--seed", "9"};
        if (on == 0) a.push_back("--no-journal");
        Child child(folder.path(), a, "kb.out");
        child.Write(Joined(lines));
        if (on == 0) {
            // While it runs, the folder holds nothing new but the lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_FALSE(fs::exists(folder.path() / "kb/velmor.journal"));
        }
        EXPECT_EQ(child.Wait(), 0) << child.err;
        EXPECT_EQ(child.err, "");
        outs[on] = TempFolder::Read(folder.File("kb.out"));
        files[on] = Files::In(folder.path() / "kb");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path() / "kb")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names,
                  (std::vector<std::string>{"dict.ai", "generate.ai", "imiona.ai", "rozmowa.log", "velmor.lock"}));
    }
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_EQ(files[0], files[1]);
}

// ---- every way a session ends, one bot per folder --------------------------

TEST(ConsoleEnds, HangUpClosesAndSaves) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    Child child(folder.path(), {"--data-dir", "kb", "--no-wait", "--seed", "5"}, "kb.out");
    child.Write("lubie smoki\n");
    // Waits up to 200 * 5 ms = 1 s for the line to show in the output, so that the hang-up comes
    // after it was read.
    for (int i = 0; i < 200 && TempFolder::Read(folder.File("kb.out")).find("Ty: lubie smoki") == std::string::npos;
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    child.Signal(SIGHUP);
    // Status 0 shows that the signal was handled: a console killed by SIGHUP (1) would give 129.
    EXPECT_EQ(child.Wait(), 0) << child.err;
    EXPECT_NE(TempFolder::Read(folder.File("kb/generate.ai")).find("lubie smoki="), std::string::npos);
    EXPECT_NE(TempFolder::Read(folder.File("kb/rozmowa.log")).find("Ty: lubie smoki"), std::string::npos);
}

// The output pipe loses its reader in mid-talk. The console must take that as the end of the
// session, save, delete its journal and exit with 0.
TEST(ConsoleEnds, AClosedOutputEndsTheTalkAndTheKnowledgeIsSaved) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    // As "velmor-console ... | head -2": the reader goes after two lines.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // The child becomes a shell, which can write the console's exit status to a file: $? after a
    // pipeline is that of its last command. The pause of 0.3 s between the lines gives the reader
    // time to go before the later replies are written.
    const pid_t pid = ::fork();
    if (pid == 0) {
        testing::EnterStartFolder(folder.path());
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        const int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, 0);
        ::execl("/bin/sh", "sh", "-c",
                ("(printf 'lubie smoki\\n'; sleep 0.3; printf 'co to jest kot\\njak sie masz?\\n') | " +
                 std::string(VELMOR_CONSOLE) + " --data-dir kb --no-wait --seed 5; echo $? > status")
                    .c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string got;
    // Read byte by byte to stop right at the second line break. Closing the read end afterwards
    // leaves the pipe without a reader, so the console's next write to it fails.
    char c;
    while (std::count(got.begin(), got.end(), '\n') < 2 && ::read(out[0], &c, 1) == 1) got += c;
    ::close(out[0]);
    // The shell ends after its echo, so the status file is complete once this returns.
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(got.substr(0, got.find('\n')), "Ty: lubie smoki");
    EXPECT_EQ(TempFolder::Read(folder.File("status")), "0\n");
    EXPECT_NE(TempFolder::Read(folder.File("kb/generate.ai")).find("lubie smoki="), std::string::npos);
    EXPECT_NE(TempFolder::Read(folder.File("kb/rozmowa.log")).find("Ty: lubie smoki"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.path() / "kb/velmor.journal"));
}

// An output that takes nothing (a full disk: /dev/full) ends the talk as a
// closed one does, but is told and fails; the knowledge is still saved. So
// do --help and --version.
TEST(ConsoleEnds, AnOutputThatCannotBeWrittenIsToldAndFails) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    std::vector<std::string> lines = Script(0);
    lines.insert(lines.begin(), "lubie smoki");
    TempFolder::Write(folder.File("talk"), Joined(lines));
    {
        Child child(folder.path(), {"--data-dir", "kb", "--no-wait", "--seed", "5"}, "/dev/full", {}, "talk");
        EXPECT_EQ(child.Wait(), 1) << child.err;
        EXPECT_EQ(child.err,
                  "velmor-console: standard output cannot be written (No space left on device): the conversation "
                  "ends here, and what was learned is saved\n");
    }
    EXPECT_NE(TempFolder::Read(folder.File("kb/generate.ai")).find("lubie smoki="), std::string::npos);
    EXPECT_NE(TempFolder::Read(folder.File("kb/rozmowa.log")).find("Ty: lubie smoki"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.path() / "kb/velmor.journal"));
    for (const char* option : {"--help", "--version"}) {
        Child child(folder.path(), {option}, "/dev/full");
        EXPECT_EQ(child.Wait(), 1) << option;
        EXPECT_EQ(child.err, "velmor-console: cannot write to standard output: No space left on device\n") << option;
    }
}

// Keeps the modification time beside the contents, so that a file rewritten with the very same
// bytes still counts as touched.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = {TempFolder::Read(entry.path().string()),
                                                   fs::last_write_time(entry.path())};
    }
    return files;
}

TEST(ConsoleEnds, ASecondBotOnTheFolderIsRefusedAndTouchesNothing) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    Child first(folder.path(), {"--data-dir", "kb", "--no-wait", "--seed", "5"}, "first.out");
    first.Write("lubie smoki\n");
    // The first bot is idle once its reply is out and the turn is in its
    // journal; until then its files may still change under the snapshot.
    const auto turnDone = [&folder] {
        return fs::exists(folder.path() / "kb/velmor.journal") && !TempFolder::Read(folder.File("first.out")).empty() &&
               TempFolder::Read(folder.File("kb/velmor.journal")).find("lubie smoki") != std::string::npos;
    };
    for (int i = 0; i < 2000 && !turnDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(turnDone());
    // The first bot has its input open and nothing to read, so any difference found later is the
    // second one's doing.
    const auto before = Snapshot(folder.path() / "kb");
    {
        Child second(folder.path(), {"--data-dir", "kb", "--no-wait"}, "second.out");
        second.Write("czesc\n");
        EXPECT_EQ(second.Wait(), 1);
        EXPECT_EQ(second.err.rfind("velmor-console: another velmor is already running on the data folder ", 0), 0u)
            << second.err;
        // One line break means one message: the refusal is told once and nothing follows it.
        EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1);
    }
    EXPECT_EQ(TempFolder::Read(folder.File("second.out")), "");
    // Comparing the maps also covers the names, so a file added or removed would show.
    EXPECT_EQ(Snapshot(folder.path() / "kb"), before);
    EXPECT_EQ(first.Wait(), 0) << first.err;
    // Once the first has gone, the folder is free again, even after a kill.
    Child killed(folder.path(), {"--data-dir", "kb", "--no-wait"}, "third.out");
    // Gets 100 ms to start and is then killed without tidying up. The fourth must still get in, so
    // a lock file merely left lying about does not close the folder.
    killed.Write("czesc\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    killed.Kill();
    killed.Wait();
    Child fourth(folder.path(), {"--data-dir", "kb", "--no-wait"}, "fourth.out");
    EXPECT_EQ(fourth.Wait(), 0) << fourth.err;
}

TEST(ConsoleEnds, ASymlinkedDictionaryIsSavedIntoItsTargetKeepingModeAndOwner) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    fs::create_directory(folder.path() / "synced");
    fs::rename(folder.path() / "kb/dict.ai", folder.path() / "synced/dict.ai");
    fs::create_symlink("../synced/dict.ai", folder.path() / "kb/dict.ai");
    ::chmod(folder.File("synced/dict.ai").c_str(), 0640);
    // Only the user's own link to the user's own file is saved through: as
    // root, the whole folder is given to an unprivileged user who runs it.
    const bool root = ::geteuid() == 0;
    std::vector<std::string> asUser;
    constexpr uid_t kUser = 4301;
    if (root) {
        if (::system("setpriv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs setpriv to run as a user";
        ::chmod(folder.path().c_str(), 0755);
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            EXPECT_EQ(::lchown(entry.path().c_str(), kUser, kUser), 0);
        }
        asUser = {"setpriv", "--reuid=" + std::to_string(kUser), "--regid=" + std::to_string(kUser), "--clear-groups"};
    }
    Child child(folder.path(), {"--data-dir", "kb", "--no-wait", "--seed", "5"}, "kb.out", asUser);
    child.Write("czy lubisz smoki?\nbardzo\n");
    EXPECT_EQ(child.Wait(), 0) << child.err;
    EXPECT_TRUE(fs::is_symlink(folder.path() / "kb/dict.ai"));
    EXPECT_EQ(fs::read_symlink(folder.path() / "kb/dict.ai"), "../synced/dict.ai");
    EXPECT_NE(TempFolder::Read(folder.File("synced/dict.ai")).find("czy lubisz smoki?=bardzo;"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("synced/dict.ai").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_uid, root ? kUser : ::geteuid());
    EXPECT_EQ(info.st_gid, root ? kUser : ::getegid());
    // The temporary file was made beside the target and is gone.
    for (const auto& entry : fs::directory_iterator(folder.path() / "synced")) {
        EXPECT_EQ(entry.path().filename(), "dict.ai");
    }
}

// A plain open of a FIFO for reading blocks until a writer comes, and none does here. The console
// has to notice the file's kind and give up with status 1 instead of hanging.
TEST(ConsoleEnds, AFifoInPlaceOfAKnowledgeFileIsRefusedAtOnce) {
    TempFolder folder;
    for (const char* name : {"dict.ai", "generate.ai"}) {
        CopyFixture("basic", folder.path() / "kb");
        fs::remove(folder.path() / "kb" / name);
        ASSERT_EQ(::mkfifo((folder.path() / "kb" / name).c_str(), 0644), 0);
        const auto start = Clock::now();
        Child child(folder.path(), {"--data-dir", "kb", "--no-wait"}, "kb.out");
        EXPECT_EQ(child.Wait(), 1);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(child.err, std::string("Cannot open file ") + name + ".\n");
    }
}

// By then dict.ai has its new name, but until the folder is flushed a power cut could undo the
// rename, so the close has to report the save as failed.
TEST(ConsoleEnds, AFailedFlushOfTheFolderIsAFailedSave) {
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    // The close's second fsync is the folder's, after dict.ai's rename.
    Child child(folder.path(), {"--data-dir", "kb", "--no-wait", "--no-journal"}, "kb.out",
                {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e", "inject=fsync:error=EIO:when=2"});
    child.Write("lubie smoki\n");
    EXPECT_EQ(child.Wait(), 1);
    EXPECT_EQ(child.err, "Cannot create file dict.ai.\n");
    // The close stops at the first file it cannot save, so the log is not made.
    EXPECT_FALSE(fs::exists(folder.path() / "kb/rozmowa.log"));
}

TEST(ConsoleEnds, LeftoverTemporaryFilesAreRemovedAtTheStart) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    // Both names share the prefix, with six characters after it here and seven in the next. Only
    // the first may go, so the cleanup must not remove files by the prefix alone.
    TempFolder::Write(folder.File("kb/.velmor-save-AbC123"), std::string(1000, 'x'));
    TempFolder::Write(folder.File("kb/.velmor-save-notours"), "kept");
    Child child(folder.path(), {"--data-dir", "kb", "--no-wait"}, "kb.out");
    EXPECT_EQ(child.Wait(), 0) << child.err;
    EXPECT_FALSE(fs::exists(folder.path() / "kb/.velmor-save-AbC123"));
    EXPECT_TRUE(fs::exists(folder.path() / "kb/.velmor-save-notours"));
}

TEST(ConsoleEnds, AFolderThatCannotBeWrittenIsToldOnceAtTheStart) {
    if (::geteuid() != 0 || ::system("setpriv --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root and setpriv";
    TempFolder folder;
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    CopyFixture("basic", folder.path() / "kb");
    ::chmod(folder.File("kb").c_str(), 0555);
    Child child(folder.path(), {"--data-dir", "kb", "--no-wait"}, "kb.out",
                {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
    child.Write("czesc\nlubie smoki\n");
    EXPECT_EQ(child.Wait(), 1);
    EXPECT_EQ(child.err,
              "velmor-console: the data folder cannot be written: what is learned will not be saved\n"
              "Cannot create file dict.ai.\n");
    ::chmod(folder.File("kb").c_str(), 0755);
}

}  // namespace
}  // namespace velmor
