// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// velmor-console on folders made by someone else, tried as an attacker
// would: a handed folder whose chat log links to the user's shell start-up
// file, a shared sticky folder with another user's files, a planted lock and
// journal, a journal too large to read. Nothing outside the data folder
// changes, nothing of another user's is written, the user is told. The
// runs are made as unprivileged users (root passes every permission check),
// so most of these need root to become them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

using testing::ProgramRun;
using testing::RunProgram;
using testing::TempFolder;
namespace fs = std::filesystem;

// The user whose bot runs, and another local user; neither needs an entry
// in the system's user list.
constexpr uid_t kUser = 4201;
// Must differ from kUser, and neither may be 0: Console reads 0 as "do not change the user", and
// root would pass the permission checks.
constexpr uid_t kOther = 4202;
// A full path, so that the program tested for below is the very one that is started, whatever PATH
// says.
constexpr const char* kSetpriv = "/usr/bin/setpriv";

// Root is needed twice: to give files to other users with lchown, and to let setpriv switch to
// them.
bool CanActAsUsers() { return ::geteuid() == 0 && ::access(kSetpriv, X_OK) == 0; }

// A macro, because GTEST_SKIP returns from the function it stands in. In a helper function it
// would leave only the helper, and the test would go on. It belongs at the top of a test's body,
// before anything is set up.
#define NEEDS_USERS() \
    if (!CanActAsUsers()) GTEST_SKIP() << "needs root and " << kSetpriv << " to act as two unprivileged users"

// Gives path, and everything under it, to uid (links themselves, not what
// they lead to).
void Give(const fs::path& path, uid_t uid) {
    // The group gets the same number as the user. Callers that want different owners inside one
    // tree call this for the whole first and for the exceptions afterwards, since each call
    // overwrites what lies below path.
    EXPECT_EQ(::lchown(path.c_str(), uid, uid), 0) << path;
    // symlink_status looks at the link itself, so a link to a folder counts as no folder and is
    // not walked. The recursive iterator does not enter linked folders either by default, so
    // nothing outside the tree changes hands.
    if (!fs::is_directory(fs::symlink_status(path))) return;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        EXPECT_EQ(::lchown(entry.path().c_str(), uid, uid), 0) << entry.path();
    }
}

// Uses the "basic" fixture throughout. Files made here belong to the user running the tests, so a
// test with a separate user has to call Give afterwards.
void CopyFixture(const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(fs::path(VELMOR_FIXTURES) / "basic")) {
        fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
}

// velmor-console started in folder, as uid when given (0: as this process).
ProgramRun Console(const fs::path& folder, uid_t uid, std::vector<std::string> args, const std::string& input,
                   const std::vector<std::string>& environment = {}, int signal = 0) {
    // Added here so that a new test cannot forget it and sit through the bot's pauses.
    args.insert(args.begin(), "--no-wait");
    // Zero does not mean a switch to root but no switch at all, so tests that need no second user
    // also run from an ordinary account.
    if (uid == 0) return RunProgram(folder, VELMOR_CONSOLE, args, input, environment, signal);
    // setpriv changes the user and group and then runs the console in its place. --clear-groups
    // matters as well: without it the child would keep the supplementary groups of root. The
    // program must follow setpriv's own options, with its arguments after it.
    std::vector<std::string> all{"--reuid=" + std::to_string(uid), "--regid=" + std::to_string(uid), "--clear-groups",
                                 VELMOR_CONSOLE};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(folder, kSetpriv, all, input, environment, signal);
}

// lstat reports on a link and not on its target. The mask 07777 keeps the sticky and set-id bits
// along with the nine permission bits and drops the file type, so the result compares directly
// with values such as 0600.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// For a link this is the owner of the link. If lstat fails the zeroed struct gives 0, which reads
// as root, but the expectation has already failed by then.
uid_t OwnerOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_uid;
}

// A tree the test's users can walk: the temporary folder is the test's own.
struct Tree {
    // Must be declared before home: members are built in this order, and home is worked out from
    // folder.path().
    TempFolder folder;
    fs::path home;
    // Opens the temporary folder to 0755 so that the users can pass through it, while it still
    // belongs to the user running the tests. The home is closed to 0700 and given away last, once
    // .bashrc is in it, so both go to kUser.
    Tree() : home(folder.path() / "home") {
        ::chmod(folder.path().c_str(), 0755);
        fs::create_directory(home);
        TempFolder::Write((home / ".bashrc").string(), "alias ls='ls --color'\n");
        ::chmod(home.c_str(), 0700);
        Give(home, kUser);
    }
    // Read by the test process as root, so the 0700 home does not stand in the way.
    std::string Bashrc() const { return TempFolder::Read((home / ".bashrc").string()); }
};

TEST(HandedFolder, AChatLogLinkChangesNoFileOutsideTheFolderAndTheUserIsTold) {
    NEEDS_USERS();
    // With a journal left behind the recovery would write the log at the
    // start; without one, the close would.
    for (const bool journal : {true, false}) {
        SCOPED_TRACE(journal ? "with a journal" : "without a journal");
        // A new tree for each pass, so that no log, lock or journal of the pass before changes the
        // outcome.
        Tree tree;
        const fs::path pack = tree.home / "Downloads/pack";
        CopyFixture(pack);
        Give(tree.home / "Downloads", kUser);
        if (journal) {
            // SIGKILL cannot be caught, so there is no close: the journal stays and no chat log is
            // written yet. That also leaves the name rozmowa.log free for the link below.
            Console(pack, kUser, {"--data-dir", "."}, "lubie smoki\nx | touch pwned\n", {}, SIGKILL);
            // Without a journal this pass would quietly repeat the other one, so the test stops
            // here.
            ASSERT_TRUE(fs::exists(pack / "velmor.journal"));
        }
        // Read from the folder pack, ../../ leads past Downloads to the home, so the log's name
        // reaches .bashrc. A chat line appended there would be run by the next shell.
        fs::create_symlink("../../.bashrc", pack / "rozmowa.log");
        // Link and target now both belong to the user who runs the bot, so ownership gives no
        // ground for refusing it. The chat log must not be written through a link at all.
        Give(pack / "rozmowa.log", kUser);

        const ProgramRun run = Console(pack, kUser, {"--data-dir", "."}, "x | touch pwned\n");
        EXPECT_EQ(tree.Bashrc(), "alias ls='ls --color'\n");
        // The link is neither followed nor replaced by a plain file; it stays as it was found.
        EXPECT_TRUE(fs::is_symlink(pack / "rozmowa.log"));
        EXPECT_NE(run.err.find("velmor-console: rozmowa.log is a symbolic link, which is never written through: "
                               "what is learned will not be saved\n"),
                  std::string::npos)
            << run.err;
        if (journal) {
            // Only the pass with a journal tries to write the log at the start, so only there is
            // this second message due. The journal's lines wait for the close.
            EXPECT_NE(run.err.find("the last session could not be saved: Cannot create file rozmowa.log."),
                      std::string::npos)
                << run.err;
        }
        // The close saves what it may and fails at the log.
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Cannot create file rozmowa.log.\n"), std::string::npos) << run.err;
    }
}

TEST(HandedFolder, KnowledgeLinksThatAreNotTrustedRefuseTheStartAndLeaveNoLock) {
    NEEDS_USERS();
    struct Case {
        const char* what;
        const char* name;    // the knowledge file made a link
        const char* target;  // where it leads, from the folder
        // The two owners are set apart because the link and the file it leads to are judged
        // separately: a user's own link to another's file fails, and so does another's link to the
        // user's own file.
        uid_t linkOwner;
        uid_t targetOwner;
        const char* reason;
    };
    const Case cases[] = {
        {"to a file of another name", "dict.ai", "../.bashrc", kUser, kUser, "it leads to a file of another name ("},
        {"another user's link", "generate.ai", "../mine/generate.ai", kOther, kUser, "the link is another user's"},
        {"to another user's file", "dict.ai", "../theirs/dict.ai", kUser, kOther, "it leads to another user's file"},
        {"into a folder others can write", "dict.ai", "../open/dict.ai", kUser, kUser,
         "it leads into a folder other users can write to"},
        {"to nothing", "imiona.ai", "../nowhere/imiona.ai", kUser, kUser, "it leads to no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree;
        const fs::path kb = tree.home / "kb";
        CopyFixture(kb);
        // Each of the three folders gets a real copy under the right name, so a case fails for its
        // one stated reason and not because the target is missing. Only "nowhere" is never made.
        for (const char* sub : {"mine", "theirs", "open"}) {
            fs::create_directory(tree.home / sub);
            fs::copy_file(kb / c.name, tree.home / sub / c.name);
        }
        // Everything goes to kUser first; the exceptions follow. In the other order this call
        // would take them back.
        Give(tree.home, kUser);
        Give(tree.home / "theirs" / c.name, kOther);
        ::chmod((tree.home / "open").c_str(), 0777);
        // substr(3) takes off the "../", since the target is written as seen from kb and kb lies
        // directly in the home: "../theirs/dict.ai" becomes theirs/dict.ai there. The target that
        // leads nowhere is skipped.
        if (const fs::path target = tree.home / std::string(c.target).substr(3); fs::exists(target)) {
            Give(target, c.targetOwner);
        }
        // create_symlink fails when the name is taken, so the copied file has to go first.
        fs::remove(kb / c.name);
        fs::create_symlink(c.target, kb / c.name);
        Give(kb / c.name, c.linkOwner);

        const ProgramRun run = Console(kb, kUser, {"--data-dir", "."}, "lubie smoki\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // The reason is part of the compared prefix, so a refusal on other grounds fails the test.
        // The first case stops at an open bracket because more text follows it.
        EXPECT_EQ(run.err.rfind(std::string("velmor-console: ") + c.name +
                                    " is a symbolic link that is not followed (" + c.reason,
                                0),
                  0u)
            << run.err;
        // One line only: the refusal must not be followed by a second message about a file that
        // could not be opened.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(tree.Bashrc(), "alias ls='ls --color'\n");
        // The start is refused before any trace is left, so neither a lock nor a chat log may
        // appear.
        EXPECT_FALSE(fs::exists(kb / "velmor.lock"));
        EXPECT_FALSE(fs::exists(kb / "rozmowa.log"));
    }
}

TEST(HandedFolder, RootWithTheUsersFolderFollowsNoLinkOfTheUsers) {
    NEEDS_USERS();
    // As with sudo -E: root runs on a folder of the user's, whose dict.ai
    // leads to a file only root may write.
    Tree tree;
    const fs::path kb = tree.home / "kb";
    CopyFixture(kb);
    // Lies outside the home and is never given away. With mode 0700 the user can neither read the
    // file nor write it, only name it in a link.
    const fs::path secret = tree.folder.path() / "root-only";
    fs::create_directory(secret);
    ::chmod(secret.c_str(), 0700);
    TempFolder::Write((secret / "dict.ai").string(), "tylko root\r\n");
    fs::remove(kb / "dict.ai");
    fs::create_symlink(secret / "dict.ai", kb / "dict.ai");
    // Done after the link was made, so the link becomes the user's. Give does not go through
    // links, so the file behind it stays root's.
    Give(kb, kUser);
    // Uid 0 keeps the process as root, which could open the target without trouble. Only the
    // console's own look at who owns the link stops it.
    const ProgramRun run = Console(kb, 0, {"--data-dir", "."}, "lubie smoki\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "velmor-console: dict.ai is a symbolic link that is not followed (the link is another user's): "
              "put the file itself in its place\n");
    EXPECT_EQ(TempFolder::Read((secret / "dict.ai").string()), "tylko root\r\n");
    EXPECT_FALSE(fs::exists(kb / "velmor.lock"));
}

TEST(HandedFolder, ARecoveryWritesThroughNoLinkEvenATrustedOne) {
    // The user's own dict.ai kept in a folder of the user's: the close saves
    // through it, a recovery does not (it keeps the journal, and the close
    // saves what it holds).
    TempFolder folder;
    // There is no call to NEEDS_USERS: folder, link and target all belong to whoever runs the
    // tests, and that is the case in which dict.ai may be a link.
    CopyFixture(folder.path() / "kb");
    fs::create_directory(folder.path() / "synced");
    fs::rename(folder.path() / "kb/dict.ai", folder.path() / "synced/dict.ai");
    fs::create_symlink("../synced/dict.ai", folder.path() / "kb/dict.ai");
    const std::string before = TempFolder::Read(folder.File("synced/dict.ai"));
    // A question and its answer make the entry looked for below. The kill leaves it in the journal
    // only.
    Console(folder.path(), 0, {"--data-dir", "kb", "--seed", "5"}, "czy lubisz smoki?\nbardzo\n", {}, SIGKILL);
    ASSERT_TRUE(fs::exists(folder.path() / "kb/velmor.journal"));

    // The input is empty, so whatever is saved in this run can only have come from the journal.
    const ProgramRun run = Console(folder.path(), 0, {"--data-dir", "kb"}, "");
    EXPECT_EQ(run.err.rfind("velmor-console: the last session could not be saved: Cannot create file dict.ai.", 0), 0u)
        << run.err;
    // The failed recovery does not spoil the exit status, because the close afterwards saves what
    // the journal held.
    EXPECT_EQ(run.status, 0) << run.err;
    // The close writes to the file behind the link and leaves the link in place, so the dictionary
    // still lives in the folder "synced".
    EXPECT_TRUE(fs::is_symlink(folder.path() / "kb/dict.ai"));
    const std::string after = TempFolder::Read(folder.File("synced/dict.ai"));
    EXPECT_NE(after, before);
    // The killed session's question, with its answer after the "=", has reached the file behind
    // the link.
    EXPECT_NE(after.find("czy lubisz smoki?=bardzo;"), std::string::npos);
    // The journal goes only now, when its content is saved. A recovery that failed must not drop
    // it.
    EXPECT_FALSE(fs::exists(folder.path() / "kb/velmor.journal"));
}

TEST(SharedFolder, AnotherUsersFilesLinkAndJournalInASharedStickyFolderGetNothing) {
    NEEDS_USERS();
    Tree tree;
    const fs::path shared = tree.folder.path() / "shared";
    // Belongs to root and gets mode 01777, as /tmp has: anyone may add files, but only their
    // owner, the folder's owner or root may remove or rename them.
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    // The other user plants the knowledge, a chat log leading to the user's
    // start-up file, and an empty journal anyone may write.
    CopyFixture(shared);
    fs::create_symlink(tree.home / ".bashrc", shared / "rozmowa.log");
    TempFolder::Write((shared / "velmor.journal").string(), "");
    ::chmod((shared / "velmor.journal").c_str(), 0666);
    // The entries one by one, not the folder: giving away shared itself would make the other user
    // the owner of the whole place, which is a different case.
    for (const auto& entry : fs::directory_iterator(shared)) Give(entry.path(), kOther);

    const ProgramRun run = Console(shared, kUser, {"--data-dir", "."}, "moj PIN to 4321\n");
    // Compared as a prefix, so this has to be the first thing the user reads, ahead of any message
    // from the close.
    EXPECT_EQ(run.err.rfind("velmor-console: the data folder is not saved into (other users can write to it, and it "
                            "holds files of theirs): what is learned will not be saved\n",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(tree.Bashrc(), "alias ls='ls --color'\n");
    // The planted journal can be opened for writing by anyone, so nothing but the console's own
    // decision keeps the typed line out of it.
    EXPECT_EQ(TempFolder::Read((shared / "velmor.journal").string()), "");
    for (const auto& entry : fs::directory_iterator(shared)) {
        // The lock may be made by the console itself and then belongs to kUser, so it is left out
        // of the ownership check.
        if (entry.path().filename() == "velmor.lock") continue;
        EXPECT_EQ(OwnerOf(entry.path()), kOther) << entry.path();
        // Reading rozmowa.log here goes through the link to .bashrc, so that file is searched for
        // the typed number too.
        EXPECT_EQ(TempFolder::Read(entry.path().string()).find("4321"), std::string::npos) << entry.path();
    }
}

TEST(SharedFolder, ASharedStickyFolderOfTheUsersFilesOnlyIsSavedInto) {
    NEEDS_USERS();
    Tree tree;
    const fs::path shared = tree.folder.path() / "shared";
    CopyFixture(shared);
    // Gives away the folder as well, and so its own owner is put back to root below. The result
    // differs from the test before in one point: the files in it are all the user's.
    Give(shared, kUser);
    ::chmod(shared.c_str(), 01777);
    EXPECT_EQ(::lchown(shared.c_str(), 0, 0), 0);
    const ProgramRun run = Console(shared, kUser, {"--data-dir", "."}, "lubie smoki\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(TempFolder::Read((shared / "rozmowa.log").string()).find("lubie smoki"), std::string::npos);

    // Without the sticky bit anyone could replace the user's files there;
    // what looks like a save's leftover is someone else's, and stays.
    ::chmod(shared.c_str(), 0777);
    // The name has the look of a temporary file left by a save. Cleaning up by name alone would
    // remove it, and without the sticky bit the system would allow that.
    TempFolder::Write((shared / ".velmor-save-XyZ789").string(), "theirs");
    Give(shared / ".velmor-save-XyZ789", kOther);
    const ProgramRun open = Console(shared, kUser, {"--data-dir", "."}, "lubie smoki\n");
    EXPECT_EQ(TempFolder::Read((shared / ".velmor-save-XyZ789").string()), "theirs");
    // The reason is shorter here than in the sticky folder: without the sticky bit, being open to
    // others is enough, and whose files lie inside is not part of the message.
    EXPECT_EQ(open.err.rfind("velmor-console: the data folder is not saved into (other users can write to it): what "
                             "is learned will not be saved\n",
                             0),
              0u)
        << open.err;
    EXPECT_EQ(open.status, 1);
}

TEST(FolderLockFile, APlantedLockRefusesTheStartAndTouchesNothing) {
    NEEDS_USERS();
    struct Case {
        const char* what;
        // A plain function pointer, which works because the lambdas below capture nothing. Each
        // gets the path of the lock and must also set its owner.
        void (*plant)(const fs::path& lock);
        const char* reason;
    };
    const Case cases[] = {
        {"another user's, unreadable",
         [](const fs::path& lock) {
             TempFolder::Write(lock.string(), "");
             ::chmod(lock.c_str(), 0600);
             // Mode 0600 under another owner makes the opening itself fail, hence the system's own
             // words as the reason. The next case opens without trouble and has to be caught by
             // looking at the owner.
             Give(lock, kOther);
         },
         "Permission denied"},
        {"another user's, open to all",
         [](const fs::path& lock) {
             TempFolder::Write(lock.string(), "");
             ::chmod(lock.c_str(), 0666);
             Give(lock, kOther);
         },
         "it belongs to another user"},
        {"a link",
         [](const fs::path& lock) {
             // The link leads to a file that does not exist. Opening it with leave to create would
             // make rozmowa.txt, which is checked for below.
             fs::create_symlink("rozmowa.txt", lock);
             Give(lock, kUser);
         },
         "it is a symbolic link"},
        {"a FIFO",
         [](const fs::path& lock) {
             ::mkfifo(lock.c_str(), 0600);
             // Opening a FIFO can block until someone opens the other end, and nobody does here. A
             // start that waited on it would hang.
             Give(lock, kUser);
         },
         "it is no regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree;
        const fs::path kb = tree.home / "kb";
        CopyFixture(kb);
        Give(kb, kUser);
        // After Give, which would otherwise hand the planted file to kUser and undo the case.
        c.plant(kb / "velmor.lock");
        const std::string dictionary = TempFolder::Read((kb / "dict.ai").string());
        const ProgramRun run = Console(kb, kUser, {"--data-dir", "."}, "lubie smoki\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // Compared whole, so nothing else may be said. The path is given in full although the
        // folder was passed as ".".
        EXPECT_EQ(run.err, "velmor-console: cannot take the data folder's lock " + (kb / "velmor.lock").string() +
                               " (" + c.reason + "): no velmor starts on the folder without it\n");
        EXPECT_EQ(TempFolder::Read((kb / "dict.ai").string()), dictionary);
        EXPECT_FALSE(fs::exists(kb / "rozmowa.log"));
        EXPECT_FALSE(fs::exists(kb / "rozmowa.txt"));
        EXPECT_FALSE(fs::exists(kb / "velmor.journal"));
    }

    // A folder that cannot be written at all saves nothing anyway: it stays
    // usable whatever lock stands there.
    Tree tree;
    const fs::path kb = tree.home / "kb";
    CopyFixture(kb);
    TempFolder::Write((kb / "velmor.lock").string(), "");
    ::chmod((kb / "velmor.lock").c_str(), 0600);
    Give(kb, kUser);
    // The same unreadable lock that refused the start above. The one difference is that the folder
    // is then closed to writing with mode 0555.
    Give(kb / "velmor.lock", kOther);
    ::chmod(kb.c_str(), 0555);
    const ProgramRun run = Console(kb, kUser, {"--data-dir", ".", "--no-learn"}, "czesc\n");
    EXPECT_EQ(
        run.err.rfind("velmor-console: the data folder cannot be written: what is learned will not be saved\n", 0), 0u)
        << run.err;
    // The echo shows that the talk took place, in spite of a lock that could not be opened.
    EXPECT_EQ(run.out.rfind("Ty: czesc\n", 0), 0u) << run.out;
}

TEST(FolderLockFile, TheUsersLockIsTheirsAloneSoNoOneElseCanHoldIt) {
    NEEDS_USERS();
    Tree tree;
    const fs::path kb = tree.home / "kb";
    CopyFixture(kb);
    Give(kb, kUser);
    ::chmod(kb.c_str(), 0755);
    const ProgramRun run = Console(kb, kUser, {"--data-dir", "."}, "czesc\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // With 0600 under the user's own name no other unprivileged user can open the file, and a file
    // that cannot be opened cannot be locked.
    EXPECT_EQ(ModeOf(kb / "velmor.lock"), 0600u);
    EXPECT_EQ(OwnerOf(kb / "velmor.lock"), kUser);
    // Another user cannot open it, so cannot hold a lock on it either.
    const ProgramRun hold = RunProgram(kb, kSetpriv,
                                       {"--reuid=" + std::to_string(kOther), "--regid=" + std::to_string(kOther),
                                        "--clear-groups", "/bin/sh", "-c", "exec 3<velmor.lock"});
    // The shell only tries to open the file for reading, the least that taking a lock needs, and
    // even that is refused.
    EXPECT_NE(hold.status, 0);
    EXPECT_NE(hold.err.find("Permission denied"), std::string::npos) << hold.err;

    // A lock of the user's left open to all by an older version is mended.
    ::chmod((kb / "velmor.lock").c_str(), 0644);
    // The second start finds the user's own lock with mode 0644 and narrows it to 0600, without
    // refusing to run.
    EXPECT_EQ(Console(kb, kUser, {"--data-dir", "."}, "czesc\n").status, 0);
    EXPECT_EQ(ModeOf(kb / "velmor.lock"), 0600u);
}

TEST(FolderLockFile, AFailedStartLeavesNoLockItMade) {
    // An empty folder (no knowledge to load) and a folder whose knowledge
    // cannot be read: the start fails, and the lock it made goes with it.
    TempFolder folder;
    fs::create_directory(folder.path() / "empty");
    const ProgramRun empty = Console(folder.path(), 0, {"--data-dir", "empty"}, "czesc\n");
    EXPECT_EQ(empty.status, 1);
    // The open error first, then where it looked and what to do.
    EXPECT_TRUE(empty.err.starts_with("Cannot open file generate.ai.\n")) << empty.err;
    EXPECT_NE(empty.err.find(fs::canonical(folder.path() / "empty").string()), std::string::npos) << empty.err;
    // Checks for any entry at all, so a journal or a log left behind would fail here as well as a
    // lock.
    EXPECT_TRUE(fs::is_empty(folder.path() / "empty"));

    CopyFixture(folder.path() / "kb");
    fs::remove(folder.path() / "kb/dict.ai");
    // A folder in place of the file cannot be read as one even by root. Taking away the read
    // permission would not stop root, and this test also runs as root.
    fs::create_directory(folder.path() / "kb/dict.ai");
    const ProgramRun broken = Console(folder.path(), 0, {"--data-dir", "kb"}, "czesc\n");
    EXPECT_EQ(broken.status, 1);
    EXPECT_FALSE(fs::exists(folder.path() / "kb/velmor.lock"));

    // A lock that was there before a failed start stays.
    TempFolder::Write(folder.File("empty/velmor.lock"), "");
    EXPECT_EQ(Console(folder.path(), 0, {"--data-dir", "empty"}, "czesc\n").status, 1);
    EXPECT_TRUE(fs::exists(folder.path() / "empty/velmor.lock"));
}

TEST(PlantedJournal, AnotherUsersOrALinkedJournalIsSetAsideAndGetsNothing) {
    NEEDS_USERS();
    struct Case {
        const char* what;
        // outside is the file a planted link should lead to. The first case has no use for it and
        // leaves the parameter unnamed.
        void (*plant)(const fs::path& journal, const fs::path& outside);
        const char* reason;
    };
    const Case cases[] = {
        {"another user's, open to all",
         [](const fs::path& journal, const fs::path&) {
             TempFolder::Write(journal.string(), "");
             ::chmod(journal.c_str(), 0666);
             Give(journal, kOther);
         },
         "it belongs to another user"},
        {"a link to a file of the user's",
         [](const fs::path& journal, const fs::path& outside) {
             fs::create_symlink(outside, journal);
             Give(journal, kUser);
         },
         "it is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree;
        const fs::path kb = tree.home / "kb";
        CopyFixture(kb);
        Give(kb, kUser);
        c.plant(kb / "velmor.journal", tree.home / ".bashrc");
        const ProgramRun run = Console(kb, kUser, {"--data-dir", "."}, "moj PIN to 4321\n");
        // Unlike a bad lock, a bad journal does not stop the start: it is moved out of the way and
        // the session goes on as usual.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, std::string("velmor-console: velmor.journal was not applied (") + c.reason +
                               "); it is kept as velmor.journal.1\n");
        // In the second case velmor.journal.1 is the link under its new name, so this reads
        // .bashrc through it.
        EXPECT_EQ(TempFolder::Read((kb / "velmor.journal.1").string()).find("4321"), std::string::npos);
        EXPECT_EQ(tree.Bashrc(), "alias ls='ls --color'\n");
        // symlink_status makes a link that leads nowhere count as existing too, so not even that
        // may be left under the journal's name after a clean close.
        EXPECT_FALSE(fs::exists(fs::symlink_status(kb / "velmor.journal")));
        // The line missing from the planted file is in the user's own log, so it was kept out of
        // the journal and not lost.
        EXPECT_NE(TempFolder::Read((kb / "rozmowa.log").string()).find("4321"), std::string::npos);
    }
}

#ifndef VELMOR_SANITIZED
TEST(PlantedJournal, AJournalTooLargeToReadIsSetAsideAndTheBotStarts) {
    if (::access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "needs /usr/bin/prlimit to limit memory";
    struct Case {
        const char* what;
        // 3 << 30 is 3,221,225,472 bytes and 400 << 20 is 419,430,400. The limit of 512 MiB is
        // 536,870,912, so only the first is turned away by its size.
        off_t size;
        const char* limit;  // address space
        const char* reason;
    };
    // 3 GB is over the limit of what is read; 400 MB is under it, but cannot
    // be read whole within 700 MB of address space.
    const Case cases[] = {
        {"3 GB under 2 GB", off_t{3} << 30, "--as=2147483648", "it is larger than 512 MiB"},
        {"400 MB under 700 MB", off_t{400} << 20, "--as=734003200", "it cannot be read into memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        CopyFixture(folder.path() / "kb");
        const std::string journal = folder.File("kb/velmor.journal");
        const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // ftruncate sets the length without writing data, so on common file systems the file takes
        // up next to no disk space, even at 3 GB.
        ASSERT_EQ(::ftruncate(fd, c.size), 0);
        ::close(fd);
        // prlimit sets the limit and then becomes the console, so the limit holds for the console
        // alone and not for the test process.
        const ProgramRun run = RunProgram(folder.path(), "/usr/bin/prlimit",
                                          {c.limit, VELMOR_CONSOLE, "--no-wait", "--data-dir", "kb"}, "czesc\n");
        // Running out of memory while reading the journal must be caught and reported; an
        // exception let through would end the program before the first turn.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, std::string("velmor-console: velmor.journal was not applied (") + c.reason +
                               "); it is kept as velmor.journal.1\n");
        EXPECT_EQ(run.out.rfind("Ty: czesc\n", 0), 0u);
        // The full size is still there, so the journal was renamed as it stood and not cut short
        // or emptied.
        EXPECT_EQ(fs::file_size(folder.path() / "kb/velmor.journal.1"), static_cast<std::uintmax_t>(c.size));
    }
}
#endif

TEST(PrivateFiles, AFreshUserDataFolderIsTheUsersAloneUnderAnyUmask) {
    NEEDS_USERS();
    for (const mode_t mask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
        // to_string writes decimal, so the traces read 18, 2 and 63 for 022, 002 and 077.
        SCOPED_TRACE("umask " + std::to_string(mask));
        Tree tree;
        const fs::path installed = tree.folder.path() / "share/velmor/data";
        CopyFixture(installed);
        // Climbs from data through velmor to share and stops at the temporary folder, which Tree
        // has opened already. Without this a strict umask of the test process could keep kUser
        // from reaching the installed files.
        for (fs::path up = installed; up != tree.folder.path(); up = up.parent_path()) ::chmod(up.c_str(), 0755);
        // A child inherits the umask, so it is set around the run only and put back at once. Left
        // in place it would change the modes of the files the test itself makes.
        const mode_t was = ::umask(mask);
        const ProgramRun run = Console(tree.folder.path(), kUser, {"--user-data"}, "czesc\n",
                                       {"HOME=" + tree.home.string(), "XDG_DATA_HOME",
                                        "XDG_DATA_DIRS=" + (tree.folder.path() / "share").string()});
        ::umask(was);
        EXPECT_EQ(run.status, 0) << run.err;
        const fs::path mine = tree.home / ".local/share/velmor";
        // The parents are made by the console too, as the home holds nothing but .bashrc. They
        // must be as closed as the data folder itself.
        for (const fs::path& made : {tree.home / ".local", tree.home / ".local/share", mine}) {
            EXPECT_EQ(ModeOf(made), 0700u) << made;
        }
        // dict.ai, generate.ai and imiona.ai are copies of installed files and must not take over
        // their wider modes; rozmowa.log and velmor.lock are made new.
        for (const char* name : {"dict.ai", "generate.ai", "imiona.ai", "rozmowa.log", "velmor.lock"}) {
            EXPECT_EQ(ModeOf(mine / name), 0600u) << name;
            EXPECT_EQ(OwnerOf(mine / name), kUser) << name;
        }
        // A file the user opened up keeps its mode through a save.
        ::chmod((mine / "dict.ai").c_str(), 0644);
        ::umask(mask);
        EXPECT_EQ(Console(tree.folder.path(), kUser, {"--user-data"}, "lubie smoki\n",
                          {"HOME=" + tree.home.string(), "XDG_DATA_HOME",
                           "XDG_DATA_DIRS=" + (tree.folder.path() / "share").string()})
                      .status,
                  0);
        ::umask(was);
        // The save must carry the old mode over. With mask 077 a newly made file could not even
        // have come out as 0644 by itself.
        EXPECT_EQ(ModeOf(mine / "dict.ai"), 0644u);
    }
}

TEST(PrivateFiles, TheJournalTheLockAndTheAgentLogAreTheUsersAlone) {
    TempFolder folder;
    CopyFixture(folder.path() / "kb");
    // With no umask, each file gets just the mode its creator asks for. 0600 below is therefore
    // the console's own choice and owes nothing to the environment.
    const mode_t was = ::umask(0);
    // Killed, because an ordinary close removes the journal and there would be no mode to look at.
    ProgramRun run = Console(folder.path(), 0, {"--data-dir", "kb"}, "lubie smoki\n", {}, SIGKILL);
    ::umask(was);
    ASSERT_TRUE(fs::exists(folder.path() / "kb/velmor.journal"));
    EXPECT_EQ(ModeOf(folder.path() / "kb/velmor.journal"), 0600u);
    EXPECT_EQ(ModeOf(folder.path() / "kb/velmor.lock"), 0600u);
    // The agent log holds what the character was asked to say.
    ::umask(0);
    EXPECT_EQ(Console(folder.path(), 0, {"--data-dir", "kb", "--agent-log", "agent.log"}, "czesc\n").status, 0);
    ::umask(was);
    EXPECT_EQ(ModeOf(folder.path() / "agent.log"), 0600u);
    // The file must have content, so that the mode checked above is that of a log in real use.
    EXPECT_FALSE(TempFolder::Read(folder.File("agent.log")).empty());
}

TEST(AgentLogFile, AnAgentLogThatCannotBeWrittenIsToldAndTheExitSaysSo) {
    // Writing to /dev/full always fails with "No space left on device", as on a full disk, while
    // opening it succeeds. The failure therefore shows during the talk and not at the start.
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "needs /dev/full";
    TempFolder folder;
    CopyFixture(folder.path() / "kb");
    const ProgramRun run =
        Console(folder.path(), 0, {"--data-dir", "kb", "--agent-log", "/dev/full"}, "czesc\nlubie smoki\n");
    // The talk runs to its end and the knowledge is saved, so the lost agent log alone makes the
    // exit status 1.
    EXPECT_EQ(run.status, 1);
    // Told once, although two turns were to be logged: the comparison is of the whole error
    // stream.
    EXPECT_EQ(run.err, "velmor-console: cannot write agent log /dev/full: No space left on device\n");
    EXPECT_EQ(run.out.rfind("Ty: czesc\n", 0), 0u);
    // The knowledge is still saved.
    EXPECT_NE(TempFolder::Read(folder.File("kb/rozmowa.log")).find("lubie smoki"), std::string::npos);
}

}  // namespace
}  // namespace velmor
