// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Who else could change a folder or a link: the rules a save follows in a
// data folder handed to the user.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "knowledge/file_trust.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// SharedFolder takes owner, group and mode as plain values, so the table can judge folders of root
// and of strangers without making any. A stranger's folder counts as shared even at 0700, since an
// owner can change the mode at will.
TEST(FileTrust, AFolderIsSharedWhenAnotherUserCouldChangeItsFiles) {
    const uid_t me = ::geteuid();
    // Steps aside to 4402 when the test itself runs as 4401; otherwise the rows for another user
    // would describe the user.
    const uid_t someone = me == 4401 ? 4402 : 4401;
    // A group no user is named after, so never a private one.
    constexpr gid_t kCommonGroup = 4499;
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool shared;
    };
    const Case cases[] = {
        {"the user's, 0755", me, kCommonGroup, 0755, false},
        {"the user's, 0700", me, kCommonGroup, 0700, false},
        {"root's, 0755", 0, kCommonGroup, 0755, false},
        {"the user's, open to all", me, kCommonGroup, 0777, true},
        {"root's, sticky and open to all", 0, kCommonGroup, 01777, true},
        {"the user's, open to a common group", me, kCommonGroup, 0775, true},
        {"another user's, 0755", someone, kCommonGroup, 0755, true},
        {"another user's, 0700", someone, kCommonGroup, 0700, true},
    };
    for (const Case& c : cases) EXPECT_EQ(SharedFolder(c.owner, c.group, c.mode), c.shared) << c.what;
}

TEST(FileTrust, TheUsersOwnPrivateGroupSharesNothing) {
    const passwd* user = ::getpwuid(::geteuid());
    const group* own = user != nullptr ? ::getgrgid(user->pw_gid) : nullptr;
    // A null user leaves own null as well, so this first check covers both look-ups. gr_mem ends
    // with a null pointer, so a null first entry means the group lists no members.
    if (own == nullptr || std::string(own->gr_name) != user->pw_name || own->gr_mem[0] != nullptr) {
        GTEST_SKIP() << "the user has no private group of their name without members";
    }
    // Mode 0775 lets the group write, but here the group is the user alone. Mode 0777 lets
    // everyone write, so the private group no longer helps.
    EXPECT_FALSE(SharedFolder(::geteuid(), user->pw_gid, 0775));
    EXPECT_TRUE(SharedFolder(::geteuid(), user->pw_gid, 0777));
}

TEST(FileTrust, ALinkIsTrustedOnlyToTheUsersOwnFileOfTheSameName) {
    TempFolder folder;
    fs::create_directories(folder.path() / "kb");
    fs::create_directories(folder.path() / "synced");
    fs::create_directories(folder.path() / "open");
    ::chmod((folder.path() / "open").c_str(), 0777);
    for (const char* file : {"synced/dict.ai", "synced/notes.txt", "open/dict.ai"}) {
        TempFolder::Write(folder.File(file), "x\r\n");
    }
    struct Case {
        const char* what;
        const char* target;  // "" for no link at all
        const char* refusal;
    };
    const Case cases[] = {
        {"no link", "", ""},
        {"the same name", "../synced/dict.ai", ""},
        {"through a second link", "../kb/hop.ai", ""},
        {"another name", "../synced/notes.txt", "it leads to a file of another name"},
        {"a folder others can write", "../open/dict.ai", "it leads into a folder other users can write to"},
        {"nothing", "../synced/gone/dict.ai", "it leads to no file"},
        {"a folder", "../synced", "it leads to something that is no regular file"},
    };
    // A relative target is resolved from the link's own folder, kb. The row "../kb/hop.ai" thus
    // goes from kb/dict.ai to kb/hop.ai and on to synced/dict.ai: the name in between differs, the
    // last one agrees.
    fs::create_symlink("../synced/dict.ai", folder.path() / "kb/hop.ai");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path link = folder.path() / "kb/dict.ai";
        // Removes the link itself and leaves its target alone. Without this, create_symlink would
        // fail from the second link on, as the path would be taken.
        fs::remove(link);
        if (std::string(c.target).empty()) TempFolder::Write(link.string(), "x\r\n");
        else fs::create_symlink(c.target, link);
        const LinkCheck check = CheckLink(link.string(), "dict.ai");
        EXPECT_EQ(check.link, !std::string(c.target).empty());
        // rfind from position 0 can match only at the start, so a refusal may go on after the
        // expected words.
        EXPECT_EQ(check.refusal.rfind(c.refusal, 0), 0u) << check.refusal;
        if (check.link && check.refusal.empty()) {
            // The target must come back fully resolved, with the second link followed too, to
            // equal the canonical path.
            EXPECT_EQ(fs::path(check.target), fs::canonical(folder.path() / "synced/dict.ai"));
        }
    }
}

// One folder is taken through its states in turn: as made, open to all, then open and sticky. In a
// sticky folder users cannot rename or delete each other's files.
TEST(FileTrust, ASharedFolderIsSavedIntoOnlyWhenStickyAndEveryFileIsTheUsers) {
    TempFolder folder;
    EXPECT_EQ(SharedFolderRefusal(folder.path().string()), "");
    ::chmod(folder.path().c_str(), 0777);
    EXPECT_EQ(SharedFolderRefusal(folder.path().string()), "other users can write to it");
    ::chmod(folder.path().c_str(), 01777);
    TempFolder::Write(folder.File("dict.ai"), "x\r\n");
    EXPECT_EQ(SharedFolderRefusal(folder.path().string()), "");
    // Giving a file to another user takes root's rights, so other users skip this part.
    if (::geteuid() == 0) {
        EXPECT_EQ(::lchown(folder.File("dict.ai").c_str(), 4401, 4401), 0);
        EXPECT_EQ(SharedFolderRefusal(folder.path().string()),
                  "other users can write to it, and it holds files of theirs");
    }
    ::chmod(folder.path().c_str(), 0700);
}

TEST(FileTrust, ACreatedFileIsTheUsersAloneNarrowedByTheUmask) {
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}, mode_t{0277}}) {
        // The mode is read while the mask is in force, and the old mask is put back before the
        // check so that later files are not affected. With mask 0277, 0600 & ~0277 leaves 0400;
        // with 022 it stays 0600.
        const mode_t was = ::umask(mask);
        const mode_t mode = PrivateFileMode();
        ::umask(was);
        EXPECT_EQ(mode, 0600 & ~mask) << "umask " << mask;
    }
}

}  // namespace
}  // namespace velmor
