// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// A new version of the shipped knowledge reaches a user who taught the bot
// with --user-data: installed as version A (the shipped data of today),
// taught through the console, then upgraded to version B (A with lines
// added, changed and removed, and a new section) by the next start.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::TempFolder;
using Lines = std::vector<std::string>;

const char* const kFiles[] = {"dict.ai", "generate.ai", "imiona.ai"};

Lines Split(const std::string& bytes) {
    Lines lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", from);
        lines.push_back(bytes.substr(from, end - from));
        from = end == std::string::npos ? bytes.size() : end + 2;
    }
    return lines;
}

std::string Join(const Lines& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

std::string KeyOf(const std::string& line) {
    const std::size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::size_t IndexOfKey(const Lines& lines, const std::string& key) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (KeyOf(lines[i]) == key) return i;
    ADD_FAILURE() << "no key " << key;
    return 0;
}

std::size_t IndexOf(const Lines& lines, const std::string& line) {
    const auto at = std::find(lines.begin(), lines.end(), line);
    EXPECT_NE(at, lines.end()) << line;
    return static_cast<std::size_t>(at - lines.begin());
}

// The lines of the new version's additions, in Windows-1250.
const std::string kNewSection = "//-- Torbacze";
const std::string kNewEntry = "Xkangury=kangury nosza dzieci w torbie i skacza po Australii;";
const std::string kChangedGreeting = "czesc=witaj w nowej wersji;";
const std::string kTaughtKey = "co lubisz robic w wolnym czasie?";
const std::string kTaughtKeyNew = kTaughtKey + "=czaruje i rozmawiam z ludzmi;";

// Version B of the shipped files: a new section at the top, the greeting
// and the entry the user teaches changed, an entry removed, a chain key and
// a name added.
struct VersionB {
    Lines dictionary, chain, names;
    std::string removedKey;

    explicit VersionB(const std::string& a) {
        dictionary = Split(TempFolder::Read(a + "/dict.ai"));
        dictionary[IndexOfKey(dictionary, "czesc")] = kChangedGreeting;
        dictionary[IndexOfKey(dictionary, kTaughtKey)] = kTaughtKeyNew;
        const std::size_t removed = IndexOfKey(dictionary, "wole");
        removedKey = "wole";
        dictionary.erase(dictionary.begin() + static_cast<std::ptrdiff_t>(removed));
        dictionary.insert(dictionary.begin() + 1, {kNewSection, kNewEntry, ""});
        chain = Split(TempFolder::Read(a + "/generate.ai"));
        chain[0] += std::to_string(chain.size() + 1) + ";";
        chain.push_back("kangury skacza=");
        names = Split(TempFolder::Read(a + "/imiona.ai"));
        names.push_back("kangurzyca");
    }
    void Install(const fs::path& folder) const {
        TempFolder::Write((folder / "dict.ai").string(), Join(dictionary));
        TempFolder::Write((folder / "generate.ai").string(), Join(chain));
        TempFolder::Write((folder / "imiona.ai").string(), Join(names));
    }
};

class Upgrade : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(installed);
        fs::create_directories(root.path() / "home");
        for (const char* name : kFiles) fs::copy_file(std::string(VELMOR_DATA) + "/" + name, installed / name);
    }
    ProgramRun Console(const std::string& input, std::vector<std::string> prefix = {}) const {
        std::vector<std::string> args = {"--user-data", "--seed", "1", "--no-wait"};
        std::string program = VELMOR_CONSOLE;
        if (!prefix.empty()) {
            program = prefix.front();
            args.insert(args.begin(), VELMOR_CONSOLE);
            args.insert(args.begin(), prefix.begin() + 1, prefix.end());
        }
        return testing::RunProgram(root.path(), program, args, input, Environment());
    }
    ProgramRun Tool(std::vector<std::string> args) const {
        args.insert(args.begin(), "--user-data");
        return testing::RunProgram(root.path(), VELMOR_KNOWLEDGE, args, "", Environment());
    }
    std::vector<std::string> Environment() const {
        return {"HOME=" + (root.path() / "home").string(),
                "XDG_DATA_HOME",
                "XDG_DATA_DIRS=" + (root.path() / "share").string(),
                "LANG=C.UTF-8",
                "LC_ALL",
                "LC_MESSAGES",
                "LANGUAGE",
                "ASAN_OPTIONS=detect_leaks=0"};
    }
    std::string Mine(const std::string& name) const { return TempFolder::Read((mine / name).string()); }

    // Version A installed, then taught: an entry learned below
    // "//Dodatkowo wyuczone", a reply appended to a shipped entry, a "co to"
    // entry, and a learned entry forgotten with velmor-knowledge.
    void Teach() {
        const ProgramRun run =
            Console("ile kosztuje bilet na ksiezyc?\nbardzo duzo pieniedzy\n" + kTaughtKey +
                    "\ngram na gitarze\nco to jest wombat\nto takie zwierze\nczy masz smoka w piwnicy?\nnie mam\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.err, "");
        const ProgramRun forget = Tool({"forget", "czy masz smoka w piwnicy?"});
        ASSERT_EQ(forget.status, 0) << forget.err;
        learnedBefore = Tool({"learned"}).out;
    }

    TempFolder root;
    fs::path installed = root.path() / "share/velmor/data";
    fs::path mine = root.path() / "home/.local/share/velmor";
    std::string learnedBefore;
};

TEST_F(Upgrade, EveryChangeOfTheUsersIsCarriedOntoTheNewVersion) {
    Teach();
    // What was taught, as velmor-knowledge tells it from the record of A.
    EXPECT_EQ(learnedBefore,
              "entry\tile kosztuje bilet na ksiezyc?\t\n"
              "entry\twomba\tto takie zwierze\n"
              "reply\tco lubisz robic w wolnym czasie?\tgram na gitarze\n");
    EXPECT_EQ(TempFolder::Read((mine / "base/dict.ai").string()), TempFolder::Read((installed / "dict.ai").string()));
    const ProgramRun stats = Tool({"stats"});
    EXPECT_NE(stats.out.find("\nbase version: " VELMOR_VERSION "\n"), std::string::npos) << stats.out;
    const Lines taught = Split(Mine("dict.ai"));
    const Lines taughtChain = Split(Mine("generate.ai"));
    const Lines a = Split(TempFolder::Read((installed / "dict.ai").string()));
    const Lines aChain = Split(TempFolder::Read((installed / "generate.ai").string()));

    const VersionB b(installed.string());
    b.Install(installed);
    // The dry run tells what would change and writes nothing.
    const ProgramRun dry = Tool({"upgrade", "--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.out.find("+" + kNewSection + "\n"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("+czesc=witaj w nowej wersji;\n"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("imiona.ai: 1 added, 0 removed, 0 changed\n+kangurzyca\n"), std::string::npos) << dry.out;
    EXPECT_EQ(Split(Mine("dict.ai")), taught);

    const ProgramRun start = Console("kangury\n");
    ASSERT_EQ(start.status, 0) << start.err;
    EXPECT_EQ(start.err,
              "velmor-console: the knowledge was upgraded to version " VELMOR_VERSION ", 3 of your changes kept\n");
    // The bot answers from the new section.
    EXPECT_NE(start.out.find("Velmor: kangury nosza dzieci w torbie i skacza po Australii"), std::string::npos)
        << start.out;

    const Lines merged = Split(Mine("dict.ai"));
    // The user's changes: the learned entries where they were put, the reply
    // appended to the new version of its entry, the forgotten entry gone.
    const std::string appended = kTaughtKeyNew + "gram na gitarze;";
    EXPECT_EQ(merged[IndexOf(merged, "//Dodatkowo wyuczone") + 1], "ile kosztuje bilet na ksiezyc?=");
    // The "co to" entry stands in the general section's last lines, after
    // the line it followed (the markers' places are those of the start).
    const std::string coTo = "womba=to takie zwierze;";
    EXPECT_EQ(merged[IndexOf(merged, coTo) - 1], taught[IndexOf(taught, coTo) - 1]);
    EXPECT_LT(IndexOf(merged, coTo), IndexOf(merged, "//Na koniec og\xF3lne"));
    EXPECT_GT(IndexOf(merged, coTo), IndexOf(merged, "//Pytania komputera"));
    EXPECT_EQ(merged[IndexOfKey(merged, kTaughtKey)], appended);
    EXPECT_EQ(std::count_if(merged.begin(), merged.end(),
                            [](const std::string& line) { return line.rfind("czy masz smoka", 0) == 0; }),
              0);
    // Every other line is B's, in B's order.
    std::set<std::string> added;
    for (const std::string& line : taught)
        if (std::find(a.begin(), a.end(), line) == a.end() && KeyOf(line) != kTaughtKey) added.insert(line);
    EXPECT_EQ(added.size(), 2u);
    Lines rest;
    for (const std::string& line : merged)
        if (!added.contains(line)) rest.push_back(line == appended ? kTaughtKeyNew : line);
    EXPECT_EQ(rest, b.dictionary);

    // The chain: B's keys in place with the links the user's copy gained, the
    // learned keys after them; the names: B's.
    const Lines chain = Split(Mine("generate.ai"));
    ASSERT_GE(chain.size(), b.chain.size());
    for (std::size_t i = 0; i < b.chain.size(); ++i) EXPECT_EQ(chain[i].rfind(b.chain[i], 0), 0u) << chain[i];
    std::set<std::string> learnedKeys;
    for (std::size_t i = aChain.size(); i < taughtChain.size(); ++i) learnedKeys.insert(KeyOf(taughtChain[i]));
    EXPECT_FALSE(learnedKeys.empty());
    for (std::size_t i = b.chain.size(); i < chain.size(); ++i) learnedKeys.erase(KeyOf(chain[i]));
    EXPECT_TRUE(learnedKeys.empty());
    EXPECT_EQ(Split(Mine("imiona.ai")), b.names);

    // The record is B now; the copy before it stays beside it, and what was
    // learned is listed as before.
    EXPECT_EQ(TempFolder::Read((mine / "base/dict.ai").string()), TempFolder::Read((installed / "dict.ai").string()));
    EXPECT_EQ(Split(TempFolder::Read((mine / "base/dict.ai.before-upgrade").string())), taught);
    EXPECT_FALSE(fs::exists(mine / "base/upgrade"));
    EXPECT_EQ(Tool({"learned"}).out, learnedBefore);
    // Once merged, the next start has nothing to do.
    const ProgramRun again = Console("");
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(Tool({"upgrade"}).out, "the knowledge here is up to date with the installed version\n");
}

TEST_F(Upgrade, AShippedLineBothChangedKeepsTheUsersAndTheReportNamesIt) {
    ASSERT_EQ(Console("").status, 0);
    // The user edits a shipped line in an editor and imports it.
    ASSERT_EQ(Tool({"export", (root.path() / "mine.txt").string()}).status, 0);
    std::string text = TempFolder::Read((root.path() / "mine.txt").string());
    const std::size_t at = text.find("\nczesc=");
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, text.find('\n', at + 1) - at - 1, "czesc=no hej, po mojemu;");
    TempFolder::Write((root.path() / "mine.txt").string(), text);
    ASSERT_EQ(Tool({"import", (root.path() / "mine.txt").string()}).status, 0);

    VersionB(installed.string()).Install(installed);
    const ProgramRun dry = Tool({"upgrade", "--dry-run"});
    EXPECT_NE(dry.out.find("conflict: \"czesc\" changed in the new version too; yours would be kept\n"),
              std::string::npos)
        << dry.out;
    const ProgramRun upgrade = Tool({"upgrade"});
    EXPECT_EQ(upgrade.status, 0) << upgrade.err;
    EXPECT_EQ(upgrade.out, "the knowledge was upgraded to version " VELMOR_VERSION
                           ", 1 of your changes kept; changed in the new version "
                           "too, yours kept: \"czesc\"\n");
    const Lines merged = Split(Mine("dict.ai"));
    EXPECT_EQ(merged[IndexOfKey(merged, "czesc")], "czesc=no hej, po mojemu;");
    EXPECT_EQ(merged[1], kNewSection);
}

TEST_F(Upgrade, TheNoticeIsPolishUnderAPolishLocale) {
    ASSERT_EQ(Console("").status, 0);
    VersionB(installed.string()).Install(installed);
    std::vector<std::string> environment = Environment();
    environment.push_back("LANG=pl_PL.UTF-8");
    const ProgramRun run =
        testing::RunProgram(root.path(), VELMOR_CONSOLE, {"--user-data", "--no-wait"}, "", environment);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "velmor-console: wiedzę uaktualniono do wersji " VELMOR_VERSION ", zachowano Twoich zmian: 0\n");
}

TEST_F(Upgrade, ANewVersionWithoutNamesMergesOnceAndKeepsTheUsersList) {
    ASSERT_EQ(Console("").status, 0);
    const std::string names = Mine("imiona.ai");
    VersionB(installed.string()).Install(installed);
    fs::remove(installed / "imiona.ai");
    EXPECT_NE(Console("").err.find("upgraded"), std::string::npos);
    EXPECT_EQ(Mine("imiona.ai"), names);
    EXPECT_EQ(Console("").err, "");
}

TEST_F(Upgrade, ADataDirFolderIsNeverMergedAndGainsNoFile) {
    const fs::path kb = root.path() / "kb";
    fs::create_directory(kb);
    for (const char* name : kFiles) fs::copy_file(installed / name, kb / name);
    VersionB(installed.string()).Install(installed);
    const ProgramRun run =
        testing::RunProgram(root.path(), VELMOR_CONSOLE, {"--data-dir", "kb", "--no-wait"}, "", Environment());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(kb)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"dict.ai", "generate.ai", "imiona.ai", "rozmowa.log", "velmor.lock"}));
    EXPECT_EQ(TempFolder::Read((kb / "dict.ai").string()), TempFolder::Read(std::string(VELMOR_DATA) + "/dict.ai"));
    const ProgramRun tool =
        testing::RunProgram(root.path(), VELMOR_KNOWLEDGE, {"--data-dir", "kb", "upgrade"}, "", Environment());
    EXPECT_EQ(tool.status, 1);
    EXPECT_NE(tool.err.find("no record of the shipped files"), std::string::npos) << tool.err;
}

TEST_F(Upgrade, ACopyWithoutItsRecordIsMergedOnlyFromTheFilesNamedAsItsBase) {
    ASSERT_EQ(Console("czy masz smoka w piwnicy?\nnie mam\n").status, 0);
    // As a copy made before records were kept.
    fs::remove_all(mine / "base");
    const fs::path a = root.path() / "version-a";
    fs::create_directory(a);
    for (const char* name : kFiles) fs::copy_file(installed / name, a / name);
    const std::string taught = Mine("dict.ai");
    // Naming the installed files, which it came from, records them.
    ProgramRun run = Tool({"--shipped", installed.string(), "upgrade"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "the knowledge here is up to date with the installed version\nrecorded " + installed.string() +
                           " as what it was copied from\n");
    EXPECT_EQ(TempFolder::Read((mine / "base/dict.ai").string()), TempFolder::Read((installed / "dict.ai").string()));
    fs::remove_all(mine / "base");

    VersionB(installed.string()).Install(installed);
    // Without a record a start leaves the copy alone, and so does the tool.
    EXPECT_EQ(Console("").err, "");
    EXPECT_EQ(Mine("dict.ai"), taught);
    run = Tool({"upgrade"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "velmor-knowledge: no record of the shipped files the knowledge here was copied from (base/); "
              "name their folder with --shipped DIR\n");
    run = Tool({"--shipped", a.string(), "upgrade"});
    EXPECT_EQ(run.status, 0) << run.err;
    const Lines merged = Split(Mine("dict.ai"));
    EXPECT_EQ(merged[1], kNewSection);
    EXPECT_EQ(merged[IndexOf(merged, "//Dodatkowo wyuczone") + 1].rfind("czy masz smoka w piwnicy?=", 0), 0u);
    EXPECT_EQ(TempFolder::Read((mine / "base/dict.ai").string()), TempFolder::Read((installed / "dict.ai").string()));
}

TEST_F(Upgrade, WhatAKilledSessionLearnedIsRecoveredFirstAndMergedAtTheNextStart) {
    ASSERT_EQ(Console("").status, 0);
    // A session killed after it learned: its journal waits in the folder.
    const ProgramRun killed =
        testing::RunProgram(root.path(), VELMOR_CONSOLE, {"--user-data", "--seed", "1", "--no-wait"},
                            "ile kosztuje bilet na ksiezyc?\nbardzo duzo pieniedzy\n", Environment(), SIGKILL);
    ASSERT_EQ(killed.status, 128 + SIGKILL);
    ASSERT_TRUE(fs::exists(mine / "velmor.journal"));
    VersionB(installed.string()).Install(installed);

    const ProgramRun recovered = Console("");
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    EXPECT_NE(recovered.err.find("recovered "), std::string::npos) << recovered.err;
    EXPECT_EQ(recovered.err.find("upgraded"), std::string::npos) << recovered.err;
    EXPECT_EQ(Split(Mine("dict.ai"))[1], Split(TempFolder::Read(std::string(VELMOR_DATA) + "/dict.ai"))[1]);

    const ProgramRun merged = Console("");
    EXPECT_NE(merged.err.find("upgraded"), std::string::npos) << merged.err;
    const Lines lines = Split(Mine("dict.ai"));
    EXPECT_EQ(lines[1], kNewSection);
    EXPECT_EQ(lines[IndexOf(lines, "//Dodatkowo wyuczone") + 1], "ile kosztuje bilet na ksiezyc?=");
}

// strace's fault injection kills the start at its n-th write or rename,
// for every n until one start runs through.
bool HaveStrace() { return ::system("strace -V >/dev/null 2>&1") == 0; }

TEST_F(Upgrade, AKillAtAnyWriteOrRenameLeavesTheOldCopyOrTheMergedOne) {
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
    Teach();
    std::map<std::string, std::string> old;
    for (const char* name : kFiles) old[name] = Mine(name);
    // The merged files, from a start that ran through on a copy.
    const fs::path keep = root.path() / "taught";
    fs::copy(mine, keep, fs::copy_options::recursive);
    VersionB(installed.string()).Install(installed);
    ASSERT_EQ(Console("").status, 0);
    std::map<std::string, std::string> merged;
    for (const char* name : kFiles) merged[name] = Mine(name);
    ASSERT_NE(merged["dict.ai"], old["dict.ai"]);

    // strace counts each system call apart: the writes, then the renames.
    int kills = 0;
    for (const std::string calls : {"write", "rename,renameat,renameat2"}) {
        for (int n = 1; n < 400; ++n) {
            fs::remove_all(mine);
            fs::copy(keep, mine, fs::copy_options::recursive);
            const ProgramRun killed =
                Console("", {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                             "inject=" + calls + ":signal=KILL:when=" + std::to_string(n)});
            if (killed.status == 0) break;
            ASSERT_EQ(killed.status, 128 + 9) << "n=" << n << ": " << killed.err;
            ++kills;
            // Each file whole, as it was or as merged; all of them as they were
            // unless the merge was committed, for the next start to finish.
            bool allOld = true;
            bool allMerged = true;
            for (const char* name : kFiles) {
                const std::string now = Mine(name);
                EXPECT_TRUE(now == old[name] || now == merged[name]) << "n=" << n << " " << name;
                allOld = allOld && now == old[name];
                allMerged = allMerged && now == merged[name];
            }
            if (!allOld && !allMerged) {
                EXPECT_TRUE(fs::exists(mine / "base/upgrade/ready")) << "n=" << n;
            }
            const ProgramRun next = Console("");
            ASSERT_EQ(next.status, 0) << "n=" << n << ": " << next.err;
            for (const char* name : kFiles) EXPECT_EQ(Mine(name), merged[name]) << "n=" << n << " " << name;
            EXPECT_FALSE(fs::exists(mine / "base/upgrade")) << "n=" << n;
            EXPECT_EQ(Tool({"learned"}).out, learnedBefore) << "n=" << n;
        }
    }
    std::printf("[ kills    ] %d kills\n", kills);
    // The merge writes and renames a dozen files: the kills landed in it.
    EXPECT_GE(kills, 30);
}

}  // namespace
}  // namespace velmor
