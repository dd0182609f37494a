// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(FileBytes, SmallAndLargeFilesReadWholeEitherWay) {
    TempFolder folder;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4097}, FileBytes::kMapFrom - 1,
                                   FileBytes::kMapFrom, FileBytes::kMapFrom * 3 + 17}) {
        const std::string bytes = Pattern(size);
        TempFolder::Write(folder.File("x.ai"), bytes);
        const FileBytes read = FileBytes::Read(folder.File("x.ai"));
        EXPECT_EQ(read.view(), bytes) << size;
        EXPECT_EQ(read.Mapped(), size >= FileBytes::kMapFrom) << size;
        EXPECT_EQ(ReadWholeFile(folder.File("x.ai")), bytes) << size;
    }
}

TEST(FileBytes, ReleasedPagesReadBackTheSameAndOutliveTheFile) {
    TempFolder folder;
    const std::string bytes = Pattern(FileBytes::kMapFrom * 2 + 333);
    TempFolder::Write(folder.File("x.ai"), bytes);
    const FileBytes read = FileBytes::Read(folder.File("x.ai"));
    const FileBytes copy = read;
    // A save renames a new file over the old one and removes nothing the
    // mapping holds.
    TempFolder::Write(folder.File("new.ai"), "other");
    std::filesystem::rename(folder.File("new.ai"), folder.File("x.ai"));
    // Odd stretches, not on page boundaries, out to the end and past it.
    read.Release(0, 5000);
    read.Release(70001, 900000);
    read.Release(bytes.size() - 10, bytes.size());
    read.Release(10, bytes.size() + 100);
    read.Release(0, bytes.size());
    EXPECT_EQ(read.view(), bytes);
    // A pass gives back every stretch it visited, in order.
    std::string passed;
    read.PassOver([&](std::string_view stretch) { passed += stretch; });
    EXPECT_EQ(passed, bytes);
    EXPECT_EQ(copy.view(), bytes);
    // In memory, a release changes nothing.
    const FileBytes made(std::string("abc"));
    made.Release(0, 3);
    EXPECT_EQ(made.view(), "abc");
    EXPECT_FALSE(made.Mapped());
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
