#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/gui/gui_options.h"
#include "app/gui/user_data.h"

namespace velmor::guitest {
namespace {

namespace fs = std::filesystem;
using gui::GuiOptions;
using gui::ParseGuiOptions;

GuiOptions With(std::optional<std::string> dataDir, bool userData, std::optional<std::uint64_t> seed,
                bool help = false, bool version = false) {
    GuiOptions o;
    o.dataDir = std::move(dataDir);
    o.userData = userData;
    o.seed = seed;
    o.help = help;
    o.version = version;
    return o;
}

TEST(GuiOptions, ParsesTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a part of the error text; empty for a good line
        GuiOptions expected;
    } cases[] = {
        {{}, "", {}},
        {{"--data-dir", "/x/y"}, "", With("/x/y", false, {})},
        {{"--data-dir=/x/y"}, "", With("/x/y", false, {})},
        {{"--user-data"}, "", With({}, true, {})},
        {{"--seed", "42"}, "", With({}, false, 42)},
        {{"--seed=7", "--user-data"}, "", With({}, true, 7)},
        {{"--help"}, "", With({}, false, {}, true)},
        {{"-h"}, "", With({}, false, {}, true)},
        {{"--version"}, "", With({}, false, {}, false, true)},
        {{"--data-dir"}, "needs a value", {}},
        {{"--data-dir="}, "needs a folder", {}},
        {{"--seed", "-1"}, "non-negative integer", {}},
        {{"--seed", "12x"}, "non-negative integer", {}},
        {{"--frobnicate"}, "unknown option '--frobnicate'", {}},
        {{"-platform", "xcb"}, "unknown option '-platform'", {}},
        {{"extra"}, "unexpected argument 'extra'", {}},
        {{"--user-data=1"}, "takes no value", {}},
        {{"--user-data", "--data-dir", "d"}, "cannot be used together", {}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseGuiOptions(c.args);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        if (!c.error.empty()) {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << line << "-> " << parsed.error;
            continue;
        }
        EXPECT_EQ(parsed.error, "") << line;
        EXPECT_EQ(parsed.options.dataDir, c.expected.dataDir) << line;
        EXPECT_EQ(parsed.options.userData, c.expected.userData) << line;
        EXPECT_EQ(parsed.options.seed, c.expected.seed) << line;
        EXPECT_EQ(parsed.options.help, c.expected.help) << line;
        EXPECT_EQ(parsed.options.version, c.expected.version) << line;
    }
    const std::string usage = gui::GuiUsage();
    for (const char* option : {"--data-dir", "--user-data", "--seed", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(UserData, FolderFollowsXdgDataHome) {
    EXPECT_EQ(gui::UserDataFolder("/d/share", "/home/u"), "/d/share/velmor");
    EXPECT_EQ(gui::UserDataFolder("relative", "/home/u"), "/home/u/.local/share/velmor");
    EXPECT_EQ(gui::UserDataFolder("", "/home/u"), "/home/u/.local/share/velmor");
    EXPECT_EQ(gui::UserDataFolder(nullptr, "/home/u"), "/home/u/.local/share/velmor");
    EXPECT_EQ(gui::UserDataFolder(nullptr, nullptr), "");
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class UserDataFolders : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmor-user-data-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        installed = root / "installed";
        fs::create_directory(installed);
        for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"})
            std::ofstream(installed / name, std::ios::binary) << "installed " << name << "\r\n";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root, installed;
};

TEST_F(UserDataFolders, FirstUseCreatesTheFolderAndCopiesTheKnowledge) {
    const fs::path folder = root / "share" / "velmor";
    EXPECT_EQ(gui::PrepareUserData(folder.string(), installed.string()), "");
    for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"}) {
        EXPECT_EQ(Slurp(folder / name), Slurp(installed / name)) << name;
        EXPECT_NE(fs::status(folder / name).permissions() & fs::perms::owner_write, fs::perms::none) << name;
    }
    // No temporary files are left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

TEST_F(UserDataFolders, FilesAlreadyThereAreNeverReplaced) {
    const fs::path folder = root / "velmor";
    fs::create_directory(folder);
    std::ofstream(folder / "dict.ai", std::ios::binary) << "what I taught it";
    fs::create_symlink("nowhere", folder / "generate.ai");
    EXPECT_EQ(gui::PrepareUserData(folder.string(), installed.string()), "");
    EXPECT_EQ(Slurp(folder / "dict.ai"), "what I taught it");
    EXPECT_TRUE(fs::is_symlink(folder / "generate.ai"));
    EXPECT_EQ(Slurp(folder / "imiona.ai"), Slurp(installed / "imiona.ai"));
}

TEST_F(UserDataFolders, MissingInstalledFilesAreLeftToTheStartUpAndBadFoldersAreReported) {
    fs::remove(installed / "imiona.ai");
    const fs::path folder = root / "velmor";
    EXPECT_EQ(gui::PrepareUserData(folder.string(), installed.string()), "");
    EXPECT_FALSE(fs::exists(folder / "imiona.ai"));
    EXPECT_TRUE(fs::exists(folder / "dict.ai"));

    std::ofstream(root / "plain-file") << "x";
    const std::string error = gui::PrepareUserData((root / "plain-file" / "velmor").string(), installed.string());
    EXPECT_NE(error.find("cannot create folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace velmor::guitest
