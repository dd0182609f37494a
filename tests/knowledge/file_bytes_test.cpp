// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>

#include "knowledge/file_bytes.h"
#include "knowledge/line_file.h"
#include "support/temp_folder.h"
#include "text/failure.h"

namespace velmor {
namespace {

using testing::TempFolder;

// Bytes with every value in them, so a page read back wrongly shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
    return bytes;
}

TEST(FileBytes, FilesOfAnySizeReadWhole) {
    TempFolder folder;
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4097}, kMiB - 1, kMiB, kMiB * 3 + 17}) {
        const std::string bytes = Pattern(size);
        TempFolder::Write(folder.File("x.ai"), bytes);
        const FileBytes read = FileBytes::Read(folder.File("x.ai"));
        EXPECT_EQ(read.view(), bytes) << size;
        EXPECT_EQ(ReadWholeFile(folder.File("x.ai")), bytes) << size;
    }
}

// Another program, as an editor saving in place: opens the file for
// writing, cutting it, and writes something else. Gives its exit status.
int OverwriteInPlaceElsewhere(const std::string& path, const std::string& text) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
        const bool wrote = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(wrote ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileBytes, KeepWhatWasReadWhenTheFileIsRewrittenOrReplaced) {
    TempFolder folder;
    const std::string bytes = Pattern((std::size_t{1} << 20) * 2 + 333);
    TempFolder::Write(folder.File("x.ai"), bytes);
    TempFolder::Write(folder.File("y.ai"), bytes);
    const FileBytes read = FileBytes::Read(folder.File("x.ai"));
    const FileBytes copy = read;
    const FileBytes other = FileBytes::Read(folder.File("y.ai"));
    // An editor cuts and rewrites one file in place; a save renames a new
    // file over the other.
    EXPECT_EQ(OverwriteInPlaceElsewhere(folder.File("x.ai"), "x"), 0);
    EXPECT_EQ(TempFolder::Read(folder.File("x.ai")), "x");
    TempFolder::Write(folder.File("new.ai"), "other");
    std::filesystem::rename(folder.File("new.ai"), folder.File("y.ai"));
    // A table done with a stretch changes nothing of it.
    read.Release(0, 5000);
    read.Release(10, bytes.size() + 100);
    EXPECT_EQ(read.view(), bytes);
    EXPECT_EQ(copy.view(), bytes);
    EXPECT_EQ(other.view(), bytes);
    const FileBytes made(std::string("abc"));
    made.Release(0, 3);
    EXPECT_EQ(made.view(), "abc");
    EXPECT_TRUE(FileBytes().view().empty());
}

TEST(FileBytes, OnlyRegularFilesAreRead) {
    TempFolder folder;
    try {
        FileBytes::Read(NamedFile(folder.path(), "dict.ai"));
        FAIL();
    } catch (const Failure& e) {
        EXPECT_STREQ(e.what(), "Cannot open file dict.ai");
    }
    std::filesystem::create_directory(folder.File("folder.ai"));
    EXPECT_THROW(FileBytes::Read(NamedFile(folder.path(), "folder.ai")), Failure);
    ASSERT_EQ(::mkfifo(folder.File("fifo.ai").c_str(), 0600), 0);
    EXPECT_THROW(FileBytes::Read(NamedFile(folder.path(), "fifo.ai")), Failure);
    // A system file that says it is empty is read to its end.
    EXPECT_FALSE(FileBytes::Read(std::string("/proc/self/status")).view().empty());
}

}  // namespace
}  // namespace velmor
