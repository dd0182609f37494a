// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "knowledge/leased_mapping.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

using testing::TempFolder;

// Several pages of text, none like another, so that a page read back wrong
// or zeroed shows.
std::string PagesOfText() {
    std::string text;
    for (int i = 0; text.size() < 5 * 4096 + 123; ++i) text += "klucz" + std::to_string(i) + "=1;2;3;\r\n";
    return text;
}

// PagesOfText() in a file of a fresh folder, open for reading.
struct PagesFile {
    explicit PagesFile(const std::string& name) : path(folder.File(name)) {
        TempFolder::Write(path, PagesOfText());
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~PagesFile() { ::close(fd); }
    TempFolder folder;
    std::string path;
    int fd = -1;
};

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

TEST(LeasedMapping, KeepsWhatWasMappedWhenAnotherProgramRewritesTheFile) {
    const PagesFile file("generate.ai");
    const std::string& path = file.path;
    auto mapping = LeasedMapping::Map(file.fd, PagesOfText().size());
    ASSERT_NE(mapping, nullptr);
    const char* const before = mapping->bytes().data();
    // Some pages given back first: the copy has to read them again.
    mapping->Release(0, 3 * 4096);

    EXPECT_EQ(OverwriteInPlaceElsewhere(path, "x"), 0);

    EXPECT_TRUE(mapping->Copied());
    EXPECT_EQ(mapping->bytes().data(), before);
    EXPECT_EQ(mapping->bytes(), PagesOfText());
    EXPECT_EQ(TempFolder::Read(path), "x");
    // Given back after the copy, the bytes stay (no zeroed private pages).
    mapping->Release(0, mapping->bytes().size());
    EXPECT_EQ(mapping->bytes(), PagesOfText());
}

// The programs map their files on workers that are gone by the time
// another program writes: the break still reaches the process.
TEST(LeasedMapping, KeepsWhatWasMappedOnAThreadThatHasEnded) {
    const PagesFile file("generate.ai");
    const std::string& path = file.path;
    std::unique_ptr<LeasedMapping> mapping;
    std::thread([&] { mapping = LeasedMapping::Map(file.fd, PagesOfText().size()); }).join();
    ASSERT_NE(mapping, nullptr);

    EXPECT_EQ(OverwriteInPlaceElsewhere(path, "x"), 0);

    EXPECT_TRUE(mapping->Copied());
    EXPECT_EQ(mapping->bytes(), PagesOfText());
}

TEST(LeasedMapping, ReleasedPagesReadBackFromTheFile) {
    const PagesFile file("dict.ai");
    auto mapping = LeasedMapping::Map(file.fd, PagesOfText().size());
    ASSERT_NE(mapping, nullptr);
    // Unaligned ends: only the pages wholly inside go, the rest stays.
    mapping->Release(100, 4 * 4096 + 50);
    mapping->Release(0, mapping->bytes().size());
    EXPECT_FALSE(mapping->Copied());
    EXPECT_EQ(mapping->bytes(), PagesOfText());
}

TEST(LeasedMapping, NoneWhileTheFileIsOpenForWriting) {
    const PagesFile file("dict.ai");
    const std::string& path = file.path;
    const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(LeasedMapping::Map(file.fd, PagesOfText().size()), nullptr);
    ::close(writer);
    // Once the writer is gone a lease can be had, and the refused try left
    // nothing behind that would stand in its way.
    EXPECT_NE(LeasedMapping::Map(file.fd, PagesOfText().size()), nullptr);
    EXPECT_EQ(LeasedMapping::Map(file.fd, 0), nullptr);
    // Cut shorter since its size was taken: a mapping to the old size would
    // end past the file.
    EXPECT_EQ(LeasedMapping::Map(file.fd, PagesOfText().size() + 2 * 4096), nullptr);
}

TEST(LeasedMapping, SlotsComeBackWhenMappingsEnd) {
    const PagesFile file("dict.ai");
    // More mappings one after another than live at once: each ends and frees its place.
    for (int i = 0; i < 40; ++i) {
        auto mapping = LeasedMapping::Map(file.fd, PagesOfText().size());
        ASSERT_NE(mapping, nullptr) << i;
        EXPECT_EQ(mapping->bytes().substr(0, 7), "klucz0=");
    }
}

}  // namespace
}  // namespace velmor
