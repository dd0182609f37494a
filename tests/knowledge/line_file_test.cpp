// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "knowledge/line_file.h"
#include "support/temp_folder.h"
#include "text/failure.h"

namespace velmor {
namespace {

using testing::TempFolder;

// Pins down how bytes become lines and how lines are stored on disk. SplitLines and JoinLines are
// checked in memory, while ReadLineFile and WriteLineFile work on real files in a TempFolder,
// whose raw bytes are then compared so that line ends show as stored. A NamedFile brings together
// the folder, the name that failures quote and the rule for saving through a link. The later tests
// prepare modes, links or the umask before the save, then check both its outcome and what it left
// in place.
TEST(LineFile, SplitsAtCrLfAndCrLfAndStopsAtNul) {
    struct Case {
        // Held as std::string because one case has a NUL in the middle; its explicit length of 9
        // keeps the bytes after the NUL, which must then be ignored.
        std::string bytes;
        // A line end closes a line and does not open another, so "a\r\n" gives one line and "\r\n"
        // one empty line. In "a\r\r\nb" the first CR ends "a" and the CR LF pair ends an empty
        // line.
        std::vector<Text> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {" spaced \r\n", {" spaced "}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes;
}

TEST(LineFile, WritesCrLfAfterEveryLineAndReadsBack) {
    TempFolder folder;
    const NamedFile file(folder.path(), "x.ai");
    const std::vector<Text> lines = {"pierwsza", "", "og\xF3lne=a;b;"};
    WriteLineFile(file, lines);
    EXPECT_EQ(TempFolder::Read(file.path), "pierwsza\r\n\r\nog\xF3lne=a;b;\r\n");
    EXPECT_EQ(ReadLineFile(file), lines);
    // No lines means a file of zero bytes, not a lone CR LF, and the earlier content must go.
    WriteLineFile(file, {});
    EXPECT_EQ(TempFolder::Read(file.path), "");
}

TEST(LineFile, BreaksInsideALineCannotSplitTheFile) {
    // The length of 5 keeps the NUL and the "e" after it. CR, LF and NUL each become one space, so
    // two lines in are still two lines after a round trip.
    const std::vector<Text> lines = {"klucz=a\rb;", std::string("c\nd\0e", 5)};
    EXPECT_EQ(JoinLines(lines), std::string("klucz=a b;\r\nc d e\r\n"));
    EXPECT_EQ(SplitLines(JoinLines(lines)).size(), 2u);
}

TEST(LineFile, MissingFileCannotBeOpened) {
    TempFolder folder;
    try {
        ReadLineFile(NamedFile(folder.path(), "dict.ai"));
        FAIL();
    } catch (const Failure& e) {
        EXPECT_STREQ(e.what(), "Cannot open file dict.ai");  // named as the user knows it
    }
    // Something does exist under this name, but a folder has no lines to read, so it has to fail
    // too and not pass for an empty file.
    std::filesystem::create_directory(folder.File("folder.ai"));
    EXPECT_THROW(ReadLineFile(NamedFile(folder.path(), "folder.ai")), Failure);
}

TEST(LineFile, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder folder;
    TempFolder::Write(folder.File("ro.ai"), "old\r\n");
    ::chmod(folder.File("ro.ai").c_str(), 0444);
    std::filesystem::create_directory(folder.File("dir.ai"));
    // A read-only file, a folder in the file's place and a parent folder that does not exist: each
    // must fail with the name exactly as it was given.
    for (const char* name : {"ro.ai", "dir.ai", "missing-folder/x.ai"}) {
        try {
            WriteLineFile(NamedFile(folder.path(), name), {"new"});
            FAIL() << name;
        } catch (const Failure& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Cannot create file ") + name);
        }
    }
    EXPECT_EQ(TempFolder::Read(folder.File("ro.ai")), "old\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("dir.ai")));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
    // The two are ro.ai and dir.ai, so missing-folder must not have been created either.
    EXPECT_EQ(entries, 2);  // no temporary file left behind
}

TEST(LineFile, ReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    const NamedFile file(folder.path(), "p.ai");
    TempFolder::Write(file.path, "old\r\n");
    ::chmod(file.path.c_str(), 0640);
    WriteLineFile(file, {"new"});
    struct stat info {};
    ASSERT_EQ(::stat(file.path.c_str(), &info), 0);
    // 0640 differs from the 0600 a new file gets, so this passes only if the old file's mode was
    // carried over. The mask drops the file type bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(TempFolder::Read(file.path), "new\r\n");
}

// What a save does with a symbolic link in the file's place, by the file's
// rule: a path the user named is followed, a file of the data folder never,
// a knowledge file only through a link of the user's to the user's own file
// of the same name in a folder no one else can write.
TEST(LineFile, ASaveFollowsALinkOnlyAsTheFilesRuleAllows) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        SaveRule rule;
        const char* link;    // from the data folder
        const char* target;  // the file it leads to
        bool savedThrough;
    };
    const Case cases[] = {
        {"a named path", SaveRule::Named, "out.txt", "elsewhere/other.txt", true},
        {"a file of the folder", SaveRule::Folder, "dict.ai", "elsewhere/dict.ai", false},
        {"a knowledge file", SaveRule::Knowledge, "dict.ai", "elsewhere/dict.ai", true},
        {"a knowledge file, another name", SaveRule::Knowledge, "dict.ai", "elsewhere/.bashrc", false},
        {"a knowledge file, into a shared folder", SaveRule::Knowledge, "dict.ai", "open/dict.ai", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        fs::create_directories(folder.path() / "kb");
        fs::create_directories(folder.path() / "elsewhere");
        fs::create_directories(folder.path() / "open");
        ::chmod((folder.path() / "open").c_str(), 0777);
        const fs::path target = folder.path() / c.target;
        TempFolder::Write(target.string(), "old\r\n");
        fs::create_symlink(target, folder.path() / "kb" / c.link);
        NamedFile file(folder.path() / "kb", c.link);
        // The one-argument form takes the whole path as the user would type it; the rule is then
        // set explicitly for every case.
        if (c.rule == SaveRule::Named) file = NamedFile((folder.path() / "kb" / c.link).string());
        file.rule = c.rule;
        if (c.savedThrough) {
            WriteLineFile(file, {"new"});
            EXPECT_EQ(TempFolder::Read(target.string()), "new\r\n");
            // The link must survive: a save that replaced the link itself would leave the target
            // with its old text.
            EXPECT_TRUE(fs::is_symlink(folder.path() / "kb" / c.link));
        } else {
            EXPECT_THROW(WriteLineFile(file, {"new"}), Failure);
            EXPECT_EQ(TempFolder::Read(target.string()), "old\r\n");
            EXPECT_TRUE(fs::is_symlink(folder.path() / "kb" / c.link));
        }
    }
}

TEST(LineFile, AFolderOthersCanWriteIsSavedIntoOnlyWhenStickyAndAllTheUsers) {
    TempFolder folder;
    const NamedFile file(folder.path(), "dict.ai");
    ::chmod(folder.path().c_str(), 0777);
    // Write permission for all without the sticky bit lets other users rename or remove entries
    // here. With 01777 only the owner of the entry or of the folder can, so the same save then
    // succeeds.
    EXPECT_THROW(WriteLineFile(file, {"new"}), Failure);
    EXPECT_FALSE(std::filesystem::exists(file.path));
    ::chmod(folder.path().c_str(), 01777);
    WriteLineFile(file, {"new"});
    EXPECT_EQ(TempFolder::Read(file.path), "new\r\n");
    // A plain path the user named is written wherever it is.
    ::chmod(folder.path().c_str(), 0777);
    WriteLineFile(NamedFile(folder.File("named.txt")), {"x"});
    EXPECT_EQ(TempFolder::Read(folder.File("named.txt")), "x\r\n");
    ::chmod(folder.path().c_str(), 0700);
}

TEST(LineFile, ANewFileIsTheUsersAloneAndRespectsAStricterUmask) {
    struct Case {
        mode_t umask;
        // The expected mode is 0600 less the umask's bits: 022 takes nothing from it, while 0277
        // removes the owner's write bit and leaves 0400.
        mode_t mode;
    };
    for (const Case& c : {Case{0, 0600}, Case{022, 0600}, Case{0277, 0400}}) {
        TempFolder folder;
        const NamedFile file(folder.path(), "new.ai");
        // The umask belongs to the whole process, so the old value is kept and put back before the
        // checks.
        const mode_t was = ::umask(c.umask);
        WriteLineFile(file, {"new"});
        ::umask(was);
        struct stat info {};
        ASSERT_EQ(::stat(file.path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.mode) << "umask " << c.umask;
    }
}

}  // namespace
}  // namespace velmor
