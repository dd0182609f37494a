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

// Checks how text becomes lines and back, in memory and through files. On the way in a CR, an LF
// or a CR LF pair ends a line and the first NUL ends the text; on the way out CR LF follows each
// line. The tests that touch files work in a fresh TempFolder and look at the raw bytes, the
// message of a Failure, or what is left in the folder after a save.
TEST(LineFile, SplitsAtCrLfAndCrLfAndStopsAtNul) {
    struct Case {
        std::string bytes;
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
    // An empty list has to replace the earlier content with no bytes at all, not with a lone CR
    // LF, which would read back as one empty line.
    WriteLineFile(file, {});
    EXPECT_EQ(TempFolder::Read(file.path), "");
}

TEST(LineFile, BreaksInsideALineCannotSplitTheFile) {
    const std::vector<Text> lines = {"klucz=a\rb;", std::string("c\nd\0e", 5)};
    EXPECT_EQ(JoinLines(lines), std::string("klucz=a b;\r\nc d e\r\n"));
    // Each break or NUL inside a line became one space. Written as they are, the two lines would
    // read back as four: "klucz=a", "b;", "c" and "d", with "e" lost after the NUL.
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
    // A folder is another kind of failure: POSIX lets it be opened for reading, and only the read
    // fails.
    std::filesystem::create_directory(folder.File("folder.ai"));
    EXPECT_THROW(ReadLineFile(NamedFile(folder.path(), "folder.ai")), Failure);
}

TEST(LineFile, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder folder;
    TempFolder::Write(folder.File("ro.ai"), "old\r\n");
    ::chmod(folder.File("ro.ai").c_str(), 0444);
    std::filesystem::create_directory(folder.File("dir.ai"));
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
    // The two entries are ro.ai and dir.ai. A third would be a leftover of a failed save, or a
    // missing-folder created on the way.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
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
    // st_mode also holds the file type, so only the permission bits are compared.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(TempFolder::Read(file.path), "new\r\n");
}

}  // namespace
}  // namespace velmor
