// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Runs velmor-console as a user would: fixture folders, streams, exit codes.
// Whole conversations compared line by line (the chat log, the agent log,
// the saved files) are the folders under tests/conversations/.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

using ConsoleRun = testing::ProgramRun;

// Starts the console in the folder in with args, writes input, then
// (optionally) signals it. environment holds "NAME=value" to set and "NAME"
// to unset.
ConsoleRun Console(const fs::path& in, std::vector<std::string> args, const std::string& input,
                   int signalAfterInput = 0, const std::vector<std::string>& environment = {},
                   const char* program = VELMOR_CONSOLE) {
    // The order changes here: RunProgram takes environment before the signal, Console takes the
    // signal first, so that a call needing neither can leave both off and one needing only the
    // signal need not spell out an environment.
    return testing::RunProgram(in, program, std::move(args), input, environment, signalAfterInput);
}

// Copies one level only: directory_iterator does not descend, and copy_file throws on an entry
// that is a folder, so a fixture must stay flat. Missing parents of to are made, and
// overwrite_existing lets a folder be filled a second time. Files that to holds under other names
// stay there.
void CopyFixture(const std::string& name, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(fs::path(VELMOR_FIXTURES) / name)) {
        fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
}

// Each input line gives three output lines: the echo, the reply and an empty one. Two inputs
// therefore make 2 x 3 = 6 lines, and the chat log must hold the same six.
TEST(Console, GreetingAndNumberGameThenTheThreeFiles) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    const ConsoleRun run = Console(folder.path(), {"--data-dir", "kb", "--no-wait"}, "czesc\n12\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines;
    std::stringstream stream(run.out);
    // getline takes off the line ends, and the last one starts no further element, so "a\n\n"
    // gives two entries, "a" and "".
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    // ASSERT, not EXPECT: the lines below index up to lines[5], and a shorter output must end the
    // test before it reads past the vector.
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_EQ(lines[0], "Ty: czesc");
    // The run has neither --seed nor --draws, so only the start of this reply is compared. The
    // reply to the number below is compared whole, which means it must come out alike whatever is
    // drawn.
    EXPECT_EQ(lines[1].rfind("Velmor: ", 0), 0u);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Ty: 12");
    EXPECT_EQ(lines[4], "Velmor: tysiac piecset sto dziewiencset");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(TempFolder::Read(folder.File("kb/rozmowa.log")),
              TempFolder::Lines({lines[0], lines[1], "", lines[3], lines[4], ""}));
    EXPECT_TRUE(fs::exists(folder.path() / "kb/dict.ai"));
    EXPECT_TRUE(fs::exists(folder.path() / "kb/generate.ai"));
}

// For each source of randomness, two runs start from equal fresh folders, kb0 and kb1, with the
// same input. What they print, log and learn must agree byte for byte; anything that depends on
// time, addresses or the folder's name would show up as a difference.
TEST(Console, SameSeedOrDrawsGiveTheSameRun) {
    TempFolder folder;
    const std::string input = "czesc\nlubie moj rower\njak sie masz?\nco robisz?\nhmm\nala\nnie wiem\n";
    // Written once, outside the knowledge folders, so that clearing those leaves it in place. The
    // console finds it by its bare name because it runs in the temporary folder.
    TempFolder::Write(folder.File("draws"), "3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3 2 3 8 4 6 2 6 4 3 3 8 3 2 7 9 5\n");
    for (const std::vector<std::string>& source :
         {std::vector<std::string>{"--seed", "42"}, std::vector<std::string>{"--draws", "draws"}}) {
        std::string outs[2], logs[2], dicts[2], chains[2];
        for (int i = 0; i < 2; ++i) {
            const std::string kb = "kb" + std::to_string(i);
            // The second source uses kb0 and kb1 again. CopyFixture only overwrites files of the
            // fixture, so without this the chat log of the first source's runs would still lie
            // there at the start.
            fs::remove_all(folder.path() / kb);
            CopyFixture("basic", folder.path() / kb);
            // The agent log is named after the folder but lies beside it, kb0.log next to kb0, so
            // clearing the folder spares it and the second run cannot write over the first one's
            // log.
            std::vector<std::string> args = {"--data-dir", kb, "--no-wait", "--agent-log", kb + ".log"};
            args.insert(args.end(), source.begin(), source.end());
            const ConsoleRun run = Console(folder.path(), args, input);
            EXPECT_EQ(run.status, 0) << run.err;
            outs[i] = run.out;
            logs[i] = TempFolder::Read(folder.File(kb + ".log"));
            dicts[i] = TempFolder::Read(folder.File(kb + "/dict.ai"));
            chains[i] = TempFolder::Read(folder.File(kb + "/generate.ai"));
        }
        EXPECT_EQ(outs[0], outs[1]);
        EXPECT_EQ(logs[0], logs[1]);
        EXPECT_EQ(dicts[0], dicts[1]);
        EXPECT_EQ(chains[0], chains[1]);
        // Waits must be in the agent log even though --no-wait is given. That keeps the comparison
        // of the logs above from passing on two empty files.
        EXPECT_NE(logs[0].find("Wait "), std::string::npos);
    }
}

// Four lines with one question each: letters beyond ASCII with a CR before the line feed, broken
// UTF-8, a NUL inside a line, and a last line with no line break.
TEST(Console, Utf8InputAndOutput) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    // The length 5 is needed for the NUL: built from the bare literal, the string would end after
    // "nul" and the byte under test would never be sent.
    const std::string input = std::string("Cze\xC5\x9B\xC4\x87 se\xC3\xB1or\r\n") + "bad \xFF\xE2\x82 x\n" +
                              std::string("nul\0l", 5) + "\nlast line";
    const ConsoleRun run = Console(folder.path(), {"--data-dir", "kb", "--no-wait", "--seed", "1"}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    // The Polish letters (C5 9B and C4 87) come back as they were, while the valid two-byte C3 B1
    // becomes a single question mark. The line feed right after "or" shows that the CR was
    // dropped.
    EXPECT_NE(run.out.find("Ty: Cze\xC5\x9B\xC4\x87 se?or\n"), std::string::npos) << run.out;
    // Three bad bytes give two question marks: FF is one by itself, and E2 82, the start of a
    // three-byte character that is never finished, counts as one more.
    EXPECT_NE(run.out.find("Ty: bad ?? x\n"), std::string::npos);
    // The NUL is removed, not replaced: "nul", NUL, "l" is echoed as "null".
    EXPECT_NE(run.out.find("Ty: null\n"), std::string::npos);
    EXPECT_NE(run.out.find("Ty: last line\n"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(folder.File("kb/rozmowa.log")).find('\0'), std::string::npos);
}

// Takes away one knowledge file at a time. The start must fail with status 1, name the file that
// could not be opened, and leave no lock file in the folder.
TEST(Console, StartUpErrors) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    fs::remove(folder.path() / "kb/generate.ai");
    // In English, whatever the locale the tests run under.
    const std::vector<std::string> english = {"LANG=C", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};
    // LANG alone would not settle the language, since LC_ALL, LC_MESSAGES and LANGUAGE come before
    // it. The names without "=" take these out of the environment.
    ConsoleRun run = Console(folder.path(), {"--data-dir", "kb", "--agent-log", "agent.log"}, "czesc\n", 0, english);
    EXPECT_EQ(run.status, 1);
    // The open error, then where it looked and what to do; no file made.
    EXPECT_EQ(run.err, "Cannot open file generate.ai.\nLooked in " + fs::canonical(folder.path() / "kb").string() +
                           ". Give --data-dir a folder that holds dict.ai and generate.ai, or start with --user-data "
                           "to talk on your own copy of the installed knowledge.\n");
    // The start fails after the data folder has been accepted, so a lock taken on the way must be
    // gone again by the exit.
    EXPECT_FALSE(fs::exists(folder.path() / "kb" / "velmor.lock"));
    EXPECT_EQ(run.out, "");
    // The agent log is made even though loading fails, and stays empty because no turn was played.
    // A check that the file is absent after a failed start would be wrong here.
    EXPECT_TRUE(fs::exists(folder.path() / "agent.log"));
    EXPECT_EQ(TempFolder::Read(folder.File("agent.log")), "");

    CopyFixture("basic", folder.path() / "kb2");
    fs::remove(folder.path() / "kb2/dict.ai");
    run = Console(folder.path(), {"--data-dir", "kb2"}, "", 0, english);
    EXPECT_EQ(run.status, 1);
    // Only the start is compared. The line about the folder and the advice are checked in full
    // above, for the other missing file.
    EXPECT_TRUE(run.err.starts_with("Cannot open file dict.ai.\nLooked in ")) << run.err;
    EXPECT_FALSE(fs::exists(folder.path() / "kb2" / "velmor.lock"));
}

// Typed in a terminal in a folder with no knowledge, in the user's language.
TEST(Console, AStartWithNoKnowledgeHereSaysWhereItLookedAndSuggestsUserData) {
    // Both languages run in the same folder, which stays empty throughout, so the second case also
    // relies on the first run having left nothing behind.
    TempFolder folder;
    struct Case {
        const char* lang;
        const char* advice;
    } cases[] = {{"C", "Start with --user-data"}, {"pl_PL.UTF-8", "Uruchom z --user-data"}};
    // No option is passed, so the working folder itself serves as the data folder.
    for (const Case& c : cases) {
        const ConsoleRun run = Console(folder.path(), {}, "czesc\n", 0,
                                       {std::string("LANG=") + c.lang, "LC_ALL", "LC_MESSAGES", "LANGUAGE"});
        EXPECT_EQ(run.status, 1);
        // Neither knowledge file is there, and generate.ai is the one named, so it is opened
        // before dict.ai. This sentence stays English in the Polish run too; only the advice after
        // it is translated.
        EXPECT_TRUE(run.err.starts_with("Cannot open file generate.ai.\n")) << run.err;
        // The message gives the resolved path. The canonical form is needed here because the path
        // to the temporary folder may itself lead through a link.
        EXPECT_NE(run.err.find(fs::canonical(folder.path()).string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.advice), std::string::npos) << run.err;
        // A default-made directory_iterator is the end iterator, so equality means the folder has
        // no entry at all: no lock, no log, no journal.
        EXPECT_EQ(fs::directory_iterator(folder.path()), fs::directory_iterator()) << "no file left";
    }
}

// Rejected command lines exit with 2, say why on the error stream and print nothing on the output.
// A failed start exits with 1 instead, so a script can tell the two apart.
TEST(Console, CommandLine) {
    TempFolder folder;
    // The third word is no number. The file itself can be read, which separates this case from the
    // one whose draws file does not exist.
    TempFolder::Write(folder.File("bad-draws"), "1 2 x\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        // Compared as a prefix. Where it ends in "\nusage:" the usage text must follow the message
        // directly; where it stops earlier, the rest of the message is left open.
        const char* errStart;
    } cases[] = {
        {{"--bogus"}, 2, "velmor-console: unknown option '--bogus'\nusage:"},
        {{"--seed"}, 2, "velmor-console: option --seed needs a value\nusage:"},
        {{"--seed", "-1"}, 2, "velmor-console: --seed needs"},
        {{"--draws", "bad-draws"}, 2, "velmor-console: draws file"},
        {{"--draws", "no-such-file"}, 2, "velmor-console: cannot read draws file"},
        {{"--data-dir", "no-such-folder"}, 2, "velmor-console: cannot use data folder"},
        {{"--agent-log", "no/such/folder/log"}, 2, "velmor-console: cannot create agent log"},
        {{"--data-dir=no-such-folder"}, 2, "velmor-console: cannot use data folder no-such-folder"},
        {{"--seed=x"}, 2, "velmor-console: --seed needs a non-negative integer, not 'x'\nusage:"},
        {{"--no-wait=1"}, 2, "velmor-console: option --no-wait takes no value\nusage:"},
        {{"extra"}, 2, "velmor-console: unexpected argument 'extra'\nusage:"},
        {{"--", "--no-wait"}, 2, "velmor-console: unexpected argument '--no-wait'\nusage:"},
        {{"--help=1"}, 2, "velmor-console: option --help takes no value\nusage:"},
    };
    const std::vector<std::string> english{"LANG=C.UTF-8", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};
    // The case {"--", "--no-wait"} shows what the two dashes do: a known option after them is a
    // plain argument, and is refused as "extra" is.
    for (const Case& c : cases) {
        const ConsoleRun run = Console(folder.path(), c.args, "", 0, english);
        EXPECT_EQ(run.status, c.status) << c.args[0];
        // rfind with position 0 can match only at the very start, so a result of 0 means "starts
        // with", without searching the rest of the text.
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Both forms of a value, and -- at the end, run as usual.
    CopyFixture("basic", folder.path() / "kb");
    // Both runs use the same kb, so the second talks on what the first has learned. Their replies
    // may differ, and only the echo and the start of the reply are compared.
    for (std::vector<std::string> args : {std::vector<std::string>{"--data-dir=kb", "--seed=4", "--no-wait", "--"},
                                          std::vector<std::string>{"--data-dir", "kb", "--seed", "4", "--no-wait"}}) {
        const ConsoleRun run = Console(folder.path(), args, "czesc\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind("Ty: czesc\nVelmor: ", 0), 0u) << run.out;
    }
    // Help that was asked for goes to the output with status 0, unlike the usage text after a
    // mistake, which goes to the error stream with status 2.
    ConsoleRun help = Console(folder.path(), {"--help"}, "", 0, english);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: velmor-console", 0), 0u);
    EXPECT_EQ(help.err, "");
    for (const char* polish : {"LANG=pl_PL.UTF-8", "LC_MESSAGES=pl_PL.UTF-8", "LANGUAGE=pl"}) {
        // The order matters: the Polish entry comes last, so it must win over the earlier LANG
        // value or over the unsetting of the same name. Each pass thus has one variable alone
        // asking for Polish against an English LANG.
        std::vector<std::string> environment{"LANG=en_US.UTF-8", "LC_ALL", "LC_MESSAGES", "LANGUAGE", polish};
        ConsoleRun pl = Console(folder.path(), {"-h"}, "", 0, environment);
        EXPECT_EQ(pl.status, 0);
        EXPECT_EQ(pl.out.rfind("użycie: velmor-console", 0), 0u) << polish << "\n" << pl.out;
        // Option names are not translated; only the text around them is.
        EXPECT_NE(pl.out.find("--user-data"), std::string::npos);
    }
    ConsoleRun version = Console(folder.path(), {"--version"}, "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("velmor-console (Velmor) ", 0), 0u);
    EXPECT_NE(version.out.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos) << version.out;
    EXPECT_EQ(version.err, "");
}

// --user-data as in the window: the installed knowledge (found along
// XDG_DATA_DIRS here, as the build tree has no share/ beside it) is copied
// into the user's folder once, and what the bot learns stays there.
TEST(Console, UserDataIsCopiedOnceAndRemembered) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "share/velmor/data");
    // Only the home folder is made. The path .local/share/velmor below it is left for the program
    // to create.
    fs::create_directory(folder.path() / "home");
    // English messages, whatever the locale the tests run under.
    const std::vector<std::string> environment{"HOME=" + (folder.path() / "home").string(),
                                               "XDG_DATA_HOME",
                                               "XDG_DATA_DIRS=" + (folder.path() / "share").string(),
                                               "LANG=C",
                                               "LC_ALL",
                                               "LC_MESSAGES",
                                               "LANGUAGE"};
    // XDG_DATA_HOME is unset above, so the user's data falls back to .local/share under HOME.
    const fs::path mine = folder.path() / "home/.local/share/velmor";
    // Both passes use the same option: the first finds no folder of the user's and has to fill it,
    // the second finds the one the first left.
    for (const char* form : {"--user-data", "--user-data"}) {
        const ConsoleRun run = Console(folder.path(), {form, "--seed", "1", "--no-wait"},
                                       "czesc\nTo jest moje zdanie o kotach.\n", 0, environment);
        EXPECT_EQ(run.status, 0) << run.err;
        // Nothing is said about the copying, on the first run or on the second.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("Ty: czesc\n", 0), 0u) << run.out;
        EXPECT_TRUE(fs::exists(mine / "rozmowa.log"));
    }
    // The second run learned on top of the first: the user's chain grew twice,
    // the installed one not at all.
    const std::string installed = TempFolder::Read(folder.File("share/velmor/data/generate.ai"));
    const std::string learned = TempFolder::Read((mine / "generate.ai").string());
    EXPECT_GT(learned.size(), installed.size());
    // A word of the typed sentence must be in the user's chain, so the growth comes from what was
    // said.
    EXPECT_NE(learned.find("kotach"), std::string::npos);
    // Compared with the fixture, since the installed folder was filled from it and a change there
    // would otherwise have nothing to be measured against.
    EXPECT_EQ(installed, TempFolder::Read((fs::path(VELMOR_FIXTURES) / "basic/generate.ai").string()));

    // Nothing installed and nothing of the user's: the error names where it looked.
    const ConsoleRun missing =
        Console(folder.path(), {"--user-data"}, "", 0,
                {"HOME=" + (folder.path() / "empty-home").string(), "XDG_DATA_HOME", "XDG_DATA_DIRS=/no/such/share"});
    // The command line itself is right, so this is status 1. The folder empty-home is never
    // created, which leaves neither a copy of the user's nor an installed one to start from.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("velmor-console: cannot find the installed knowledge (dict.ai); looked in: "),
              std::string::npos)
        << missing.err;
    EXPECT_NE(missing.err.find("/no/such/share/velmor/data"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("/share/velmor/data"), std::string::npos) << missing.err;

    // There is no folder kb here. The complaint is about the two options all the same, so the
    // clash is found before either folder is looked at.
    const ConsoleRun both = Console(folder.path(), {"--user-data", "--data-dir", "kb"}, "", 0, environment);
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err.rfind("velmor-console: --data-dir and --user-data cannot be used together\nusage:", 0), 0u)
        << both.err;
}

// velmor-lint reads its command line with the same parser.
TEST(Lint, CommandLine) {
    // Console serves here with another program as its last argument; folders, environment and
    // streams work alike for both programs.
    TempFolder folder;
    CopyFixture("basic", folder.path() / "-kb");  // a folder whose name looks like an option
    const std::vector<std::string> english{"LANG=C.UTF-8", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* errStart;
    } cases[] = {
        {{}, 2, "velmor-lint: no folder given\nusage: velmor-lint"},
        {{"--bogus", "-kb"}, 2, "velmor-lint: unknown option '--bogus'\nusage: velmor-lint"},
        {{"-kb"}, 2, "velmor-lint: unknown option '-kb'\nusage:"},
        {{"--version=2"}, 2, "velmor-lint: option --version takes no value\n"},
    };
    // The first case has no arguments at all. That is why the checks below do not print c.args[0]
    // on a failure, as the console's table does: it would read past an empty vector.
    for (const Case& c : cases) {
        const ConsoleRun run = Console(folder.path(), c.args, "", 0, english, VELMOR_LINT);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The same "-kb" that was refused as an unknown option above is taken as a folder once the
    // dashes stand before it.
    const ConsoleRun checked = Console(folder.path(), {"--", "-kb"}, "", 0, english, VELMOR_LINT);
    // Only status 2 is ruled out, which would mean the command line was refused. What the linter
    // thinks of the fixture is not settled here.
    EXPECT_NE(checked.status, 2) << checked.err;
    EXPECT_EQ(checked.err, "");
    const ConsoleRun help = Console(folder.path(), {"--help"}, "", 0, english, VELMOR_LINT);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: velmor-lint", 0), 0u);
    // The explanation of the two dashes must be the last line of the help, with nothing after it.
    EXPECT_TRUE(help.out.ends_with("\n-- ends the options.\n")) << help.out;
    EXPECT_EQ(help.err, "");
    const ConsoleRun pl =
        Console(folder.path(), {"-h"}, "", 0, {"LANG=pl_PL.UTF-8", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}, VELMOR_LINT);
    EXPECT_EQ(pl.out.rfind("użycie: velmor-lint", 0), 0u) << pl.out;
}

// Two kinds of failure in one run: a missing names file, which spoils single turns while the talk
// goes on, and a dictionary that cannot be written, which shows again at the close.
TEST(Console, ErrorsInATurnAndAtTheClose) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    // Kept to show at the end that the failed save left the dictionary byte for byte as it was,
    // neither emptied nor half written.
    const std::string before = TempFolder::Read(folder.File("kb/dict.ai"));
    ::chmod(folder.File("kb/dict.ai").c_str(), 0444);
    fs::remove(folder.path() / "kb/imiona.ai");
    // Draws that make the first line a fallback, so the second asks the name
    // and the third needs the names file.
    TempFolder::Write(folder.File("draws"), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    // Traced by line: "hmm" gets the fallback, "no" gets the question for a name, and the first
    // "ala" needs the missing file. The second "ala" fails the same way, so the message about
    // imiona.ai comes twice.
    const ConsoleRun run =
        Console(folder.path(), {"--data-dir", "kb", "--no-wait", "--draws", "draws"}, "hmm\nno\nala\nala\n");
    // The run goes to its end despite the failed turns, and the status tells that not everything
    // was saved.
    EXPECT_EQ(run.status, 1);
    // The read-only file is told of once at the start, before any learning.
    EXPECT_EQ(run.err,
              "velmor-console: dict.ai cannot be written: what is learned will not be saved\n"
              "Cannot open file imiona.ai.\nCannot open file imiona.ai.\nCannot create file dict.ai.\n"
              "velmor-console: every line of this session is in velmor.journal: the next start recovers them\n");
    EXPECT_EQ(TempFolder::Read(folder.File("kb/dict.ai")), before);
    // The close gives up at dict.ai, so the chat log is not written either. The session is not
    // lost: its lines are in the journal, as the last message says.
    EXPECT_FALSE(fs::exists(folder.path() / "kb/rozmowa.log"));
}

// A question followed by an answer is the kind of exchange the dictionary picks up, so learning
// left on by mistake would change the file.
TEST(Console, NoLearnWritesOnlyTheLog) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    const std::string dict = TempFolder::Read(folder.File("kb/dict.ai"));
    const std::string chain = TempFolder::Read(folder.File("kb/generate.ai"));
    const ConsoleRun run =
        Console(folder.path(), {"--data-dir", "kb", "--no-wait", "--no-learn", "--seed", "3"}, "ile masz lat?\nsto\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempFolder::Read(folder.File("kb/dict.ai")), dict);
    EXPECT_EQ(TempFolder::Read(folder.File("kb/generate.ai")), chain);
    // The fixture's knowledge stays untouched, but the talk itself is still recorded: --no-learn
    // does not switch the chat log off.
    EXPECT_TRUE(fs::exists(folder.path() / "kb/rozmowa.log"));
}

// The signal arrives after the input was written. The console must end by its ordinary close, so
// what was just said is in the chain and in the log.
TEST(Console, TerminationSignalClosesAndSaves) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    const ConsoleRun run =
        Console(folder.path(), {"--data-dir", "kb", "--no-wait", "--seed", "5"}, "lubie smoki\n", SIGTERM);
    // Status 0 means the program caught the signal and returned; dying of SIGTERM would not count
    // as a clean exit.
    EXPECT_EQ(run.status, 0) << run.err;
    // The two words joined by a space and followed by "=" form a key of the chain, so the sentence
    // was learned and not merely logged.
    EXPECT_NE(TempFolder::Read(folder.File("kb/generate.ai")).find("lubie smoki="), std::string::npos);
    EXPECT_NE(TempFolder::Read(folder.File("kb/rozmowa.log")).find("Ty: lubie smoki"), std::string::npos);
}

// Input without a line break cannot grow without end: the line is cut at
// 1 MiB with one warning, and the next line is read as usual.
TEST(Console, AnOverLongLineIsCutWithOneWarning) {
    TempFolder folder;
    CopyFixture("basic", folder.path() / "kb");
    // 1 << 20 is 1,048,576 bytes. The line sent is 70,000 longer, 1,118,576 in all, and those
    // 70,000 must vanish.
    const std::size_t mebibyte = std::size_t{1} << 20;
    const ConsoleRun run = Console(folder.path(), {"--data-dir", "kb", "--no-wait", "--seed", "5"},
                                   std::string(mebibyte + 70000, 'a') + "\nczesc\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "velmor-console: a line longer than 1 MiB was cut there; the rest of it was dropped\n");
    // The first output line must be the prefix and exactly 1 MiB of the letter. A cut one byte
    // early or late fails here.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Ty: " + std::string(mebibyte, 'a'));
    // Shows that the dropped rest did not come back as a line of its own or run into the next one.
    EXPECT_NE(run.out.find("\nTy: czesc\n"), std::string::npos);
}

// --no-swearing is the window's "Bez przekleństw": the same draws put a mild
// word where the curse would have stood.
TEST(Console, NoSwearingPutsAMildWordWhereTheCurseStood) {
    // The knowledge is written by hand so that "glupi" has one single answer. With that and a
    // fixed draw, the mood and the option are what is left to change the reply.
    TempFolder folder;
    fs::create_directories(folder.path() / "kb");
    TempFolder::Write(folder.File("kb/dict.ai"),
                      TempFolder::Lines({"//Dodatkowo wyuczone", "//Przeklenstwa", "glupi=a Ty co robisz dzisiaj;",
                                         "//Pytania komputera", "//Na koniec og\xF3lne"}));
    // The chain and the names are empty but present, since a start without generate.ai fails.
    TempFolder::Write(folder.File("kb/generate.ai"), "");
    TempFolder::Write(folder.File("kb/imiona.ai"), "");
    TempFolder::Write(folder.File("draws"), "0\n");
    std::string input;
    for (int i = 0; i < 8; ++i) input += "glupi\n";  // each lowers the mood by 2: the eighth reply is at -16
    const struct {
        std::vector<std::string> more;
        const char* angry;
    } cases[] = {{{}, "Velmor: a ty kurwo co robisz dzisiaj"},
                 {{"--no-swearing"}, "Velmor: a ty gapo co robisz dzisiaj"}};
    // Both runs use the same folder. --no-learn and --no-journal keep the first from changing the
    // knowledge or leaving a journal, so the second starts from the same state, with its mood
    // afresh.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--data-dir",   "kb",      "--no-wait", "--no-learn",
                                         "--no-journal", "--draws", "draws"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const ConsoleRun run = Console(folder.path(), args, input);
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> replies;
        std::stringstream stream(run.out);
        for (std::string line; std::getline(stream, line);) {
            // Keeps the replies alone: the echoes and the empty lines between turns would shift
            // the indices used below.
            if (line.rfind("Velmor: ", 0) == 0) replies.push_back(line);
        }
        // Must stop the test on a mismatch, because replies[7] is read below.
        ASSERT_EQ(replies.size(), 8u) << run.out;
        // At two points a turn the mood goes from -2 at the first reply to -14 at the seventh, and
        // none of these bring out the angry form. The dictionary's words stand unchanged, with the
        // capital of "Ty".
        for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(replies[i], "Velmor: a Ty co robisz dzisiaj") << i;
        // At -16 the word after "ty" is added. Both cases have it in the same place; only the word
        // differs with the option.
        EXPECT_EQ(replies[7], c.angry);
    }
}

}  // namespace
}  // namespace velmor
