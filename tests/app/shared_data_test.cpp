// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Finding the installed data and preparing the user's own copy of the
// knowledge: what both front ends share.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/common/base_record.h"
#include "app/common/data_folder.h"
#include "app/common/shared_data.h"
#include "app/common/shipped_knowledge.h"
#include "app/common/user_data.h"

namespace velmor::frontend {
namespace {

namespace fs = std::filesystem;
using Folders = std::vector<std::string>;

// Each place is listed once, at its first position. With the list unset or empty the two usual
// folders stand in for it, so a built-in "/usr/local/share/velmor" adds no second entry in the
// first two cases. The slash ending "/b/" is not doubled: it gives "/b/velmor".
TEST(SharedData, BesideTheProgramThenXdgDataDirsThenTheBuiltInFolder) {
    // The list is a plain pointer so that a case can tell an unset variable (nullptr) from one set
    // to nothing ("").
    struct Case {
        std::string executableFolder;
        const char* xdgDataDirs;
        std::string builtIn;
        Folders expected;
    } cases[] = {
        {"/opt/v/bin",
         nullptr,
         "/usr/local/share/velmor",
         {"/opt/v/share/velmor", "/usr/local/share/velmor", "/usr/share/velmor"}},
        {"/opt/v/bin",
         "",
         "/usr/local/share/velmor",
         {"/opt/v/share/velmor", "/usr/local/share/velmor", "/usr/share/velmor"}},
        {"/opt/v/bin",
         "/a:/b/",
         "/usr/share/velmor",
         {"/opt/v/share/velmor", "/a/velmor", "/b/velmor", "/usr/share/velmor"}},
        // Relative and empty entries depend on the current folder: skipped.
        {"/usr/bin", "rel:/usr/share::", "/usr/share/velmor", {"/usr/share/velmor"}},
        {"", "/a", "", {"/a/velmor"}},
    };
    // The relative part is resolved against the program's folder: "/opt/v/bin" with
    // "../share/velmor" gives "/opt/v/share/velmor". An empty program folder adds no candidate, as
    // the last case shows.
    for (const Case& c : cases)
        EXPECT_EQ(SharedDataCandidates(c.executableFolder, "../share/velmor", c.xdgDataDirs, c.builtIn), c.expected)
            << c.executableFolder << " " << (c.xdgDataDirs ? c.xdgDataDirs : "(unset)");
}

// This depends on the name of the test program: rename the build target and the file looked for
// below must be renamed with it.
TEST(SharedData, ThisProgramIsFoundByItsOwnPath) {
    const std::string self = ExecutableFolder();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::exists(fs::path(self) / "velmor_frontend_tests"));
    // lexically_normal works on the text alone, so the share folder need not exist beside the test
    // program.
    EXPECT_EQ(InstalledDataCandidates("/x").front(), (fs::path(self) / "../share/velmor").lexically_normal().string());
}

// Reads in binary so that CR LF survives the comparison. A file that cannot be opened reads as an
// empty string, so compare with text known not to be empty.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class UserDataFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the six X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/velmor-user-data-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        installed = root / "installed";
        fs::create_directory(installed);
        // Each file holds its own name, so a copy that mixed two of them up would show, and the CR
        // LF shows whether bytes are kept as they are.
        for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"})
            std::ofstream(installed / name, std::ios::binary) << "installed " << name << "\r\n";
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the dangling link one
    // test makes goes too.
    void TearDown() override { fs::remove_all(root); }
    fs::path root, installed;
};

// The search stops at the first hit: "a" is tried and lacks the file, "b" has it, and "c" is not
// looked at although it has one as well. The list of tried folders therefore ends with the one
// found.
TEST_F(UserDataFolders, TheFirstFolderHoldingTheFileIsTakenAndEveryOneLookedInIsTold) {
    fs::create_directories(root / "a" / "velmor" / "data");  // there, but without the file
    fs::create_directories(root / "b" / "velmor" / "data");
    std::ofstream(root / "b" / "velmor" / "data" / "dict.ai") << "x";
    fs::create_directories(root / "c" / "velmor" / "data");
    std::ofstream(root / "c" / "velmor" / "data" / "dict.ai") << "x";
    const Folders candidates{(root / "a/velmor").string(), (root / "b/velmor").string(), (root / "c/velmor").string()};
    const SharedFolder found = FindSharedFolder(candidates, "data", "dict.ai");
    EXPECT_EQ(found.folder, (root / "b/velmor/data").string());
    EXPECT_EQ(found.tried, (Folders{(root / "a/velmor/data").string(), (root / "b/velmor/data").string()}));

    // When no candidate has the file, the folder comes back empty and all three places are listed,
    // ready for the error text.
    const SharedFolder none = FindSharedFolder(candidates, "data", "generate.ai");
    EXPECT_EQ(none.folder, "");
    EXPECT_EQ(none.tried.size(), 3u);
    EXPECT_EQ(NotFoundText("generate.ai", {"/p", "/q"}), "cannot find generate.ai; looked in: /p, /q");
}

// Only an absolute data home is used. A relative, empty or unset one falls back to ".local/share"
// under the home folder, and with no home either the result is empty.
TEST(UserData, FolderFollowsXdgDataHome) {
    EXPECT_EQ(UserDataFolder("/d/share", "/home/u"), "/d/share/velmor");
    EXPECT_EQ(UserDataFolder("relative", "/home/u"), "/home/u/.local/share/velmor");
    EXPECT_EQ(UserDataFolder("", "/home/u"), "/home/u/.local/share/velmor");
    EXPECT_EQ(UserDataFolder(nullptr, "/home/u"), "/home/u/.local/share/velmor");
    EXPECT_EQ(UserDataFolder(nullptr, nullptr), "");
}

TEST_F(UserDataFolders, FirstUseCreatesTheFolderAndCopiesTheKnowledge) {
    // Neither "share" nor "velmor" exists yet, so the missing parent has to be created too.
    const fs::path folder = root / "share" / "velmor";
    EXPECT_EQ(PrepareUserData(folder.string(), installed.string()), "");
    for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"}) {
        EXPECT_EQ(Slurp(folder / name), Slurp(installed / name)) << name;
        EXPECT_NE(fs::status(folder / name).permissions() & fs::perms::owner_write, fs::perms::none) << name;
    }
    // Beside them, the record of what they were copied from, with its
    // version line; no temporary files are left behind.
    for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"})
        EXPECT_EQ(Slurp(folder / "base" / name), Slurp(installed / name)) << name;
    // VELMOR_VERSION must be a string literal, since it is joined here to the line end.
    // BaseVersion gives it back without that line end.
    EXPECT_EQ(Slurp(folder / "base/version"), VELMOR_VERSION "\r\n");
    EXPECT_EQ(BaseVersion(folder), VELMOR_VERSION);
    // With no installed folder given, the dictionary to compare with is the recorded base; an
    // installed one, when given, is taken instead.
    EXPECT_EQ(FindComparedDictionary(folder, std::nullopt).path, (folder / "base/dict.ai").string());
    EXPECT_EQ(FindComparedDictionary(folder, installed.string()).path, (installed / "dict.ai").string());
    // Three knowledge files and the "base" folder; inside "base", the same three and "version".
    // Another shipped file would change both counts.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "base"), fs::directory_iterator()), 4);
}

TEST_F(UserDataFolders, FilesAlreadyThereAreNeverReplaced) {
    const fs::path folder = root / "velmor";
    fs::create_directory(folder);
    std::ofstream(folder / "dict.ai", std::ios::binary) << "what I taught it";
    // The link points nowhere, so a plain exists() would call the file missing. It still counts as
    // the user's own and must stay a link.
    fs::create_symlink("nowhere", folder / "generate.ai");
    EXPECT_EQ(PrepareUserData(folder.string(), installed.string()), "");
    EXPECT_EQ(Slurp(folder / "dict.ai"), "what I taught it");
    EXPECT_TRUE(fs::is_symlink(folder / "generate.ai"));
    EXPECT_EQ(Slurp(folder / "imiona.ai"), Slurp(installed / "imiona.ai"));
    // A copy made before records were kept gets none: what it came from is
    // not known.
    EXPECT_FALSE(fs::exists(folder / "base"));
    EXPECT_EQ(BaseVersion(folder), std::nullopt);
}

TEST_F(UserDataFolders, MissingInstalledFilesAreLeftToTheStartUpAndBadFoldersAreReported) {
    // A file missing from the installed folder is no error here: the result is still empty and the
    // other files are copied.
    fs::remove(installed / "imiona.ai");
    const fs::path folder = root / "velmor";
    EXPECT_EQ(PrepareUserData(folder.string(), installed.string()), "");
    EXPECT_FALSE(fs::exists(folder / "imiona.ai"));
    EXPECT_TRUE(fs::exists(folder / "dict.ai"));

    // A plain file standing where a parent folder should be makes the creation fail whatever
    // rights the test runs with.
    std::ofstream(root / "plain-file") << "x";
    const std::string error = PrepareUserData((root / "plain-file" / "velmor").string(), installed.string());
    EXPECT_NE(error.find("cannot create folder"), std::string::npos) << error;
}

// The folder is made even with nothing to copy from, but does not count as complete. A later call
// with an installed folder fills it in.
TEST_F(UserDataFolders, WithoutAnInstalledFolderNothingIsCopied) {
    const fs::path folder = root / "velmor";
    EXPECT_EQ(PrepareUserData(folder.string(), ""), "");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(UserDataComplete(folder.string()));
    EXPECT_EQ(PrepareUserData(folder.string(), installed.string()), "");
    EXPECT_TRUE(UserDataComplete(folder.string()));
}

// Characters: the data folder's first; a program in a build folder (its
// marker names the source tree) looks in the source tree's next, before the
// installed ones; an installed program, or one beside a marker it may not
// trust, never does.
TEST(SharedData, CharactersOfTheSourceTreeOnlyForTheProgramsInABuildFolder) {
    const fs::path source = VELMOR_SOURCE_CHARACTERS;
    // The build folder's own marker.
    EXPECT_EQ(SourceTreeOf(VELMOR_BUILD_PROGRAMS), source.parent_path());
    char pattern[] = "/tmp/velmor-build-XXXXXX";
    const fs::path build = ::mkdtemp(pattern);
    // Writing replaces the previous case's marker, and the stream is closed before the rights are
    // set. The rights are set outright, so neither the umask nor an earlier case's others_write
    // carries over.
    const auto marker = [&](const std::string& text, fs::perms perms) {
        std::ofstream(build / kSourceTreeFile) << text;
        fs::permissions(build / kSourceTreeFile, perms);
    };
    const fs::perms own = fs::perms::owner_read | fs::perms::owner_write;
    // The cases share one marker file, so each writes its own through arrange just before it is
    // checked, not when the table is built.
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::string executableFolder;
        std::vector<fs::path> expected;
    } cases[] = {
        {"a build folder",
         [&] { marker(source.parent_path().string() + "\n", own); },
         build.string(),
         {"/kb", source, build.parent_path() / "share/velmor/characters", "/x/velmor/characters"}},
        {"a marker others may change",
         [&] { marker(source.parent_path().string() + "\n", own | fs::perms::others_write); },
         build.string(),
         {"/kb", build.parent_path() / "share/velmor/characters", "/x/velmor/characters"}},
        {"a marker naming no folder",
         [&] { marker("/nowhere/at/all\n", own); },
         build.string(),
         {"/kb", build.parent_path() / "share/velmor/characters", "/x/velmor/characters"}},
        {"a relative marker",
         [&] { marker("src\n", own); },
         build.string(),
         {"/kb", build.parent_path() / "share/velmor/characters", "/x/velmor/characters"}},
        {"installed", [] {}, "/usr/bin", {"/kb", "/usr/share/velmor/characters", "/x/velmor/characters"}},
        {"unknown", [] {}, "", {"/kb", "/x/velmor/characters"}},
    };
    for (const auto& c : cases) {
        c.arrange();
        const std::vector<fs::path> folders = CharacterFolders("/kb", c.executableFolder, "/x");
        // Only the leading folders are compared, so more may follow them. The size check also
        // keeps the indexing below in range.
        ASSERT_GE(folders.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(folders[i].lexically_normal(), c.expected[i].lexically_normal()) << c.what << " " << i;
    }
    // This test has no fixture, so it removes its folder itself.
    fs::remove_all(build);
}

}  // namespace
}  // namespace velmor::frontend
