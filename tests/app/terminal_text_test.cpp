// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Control characters from the chat: shown as placeholders on a terminal,
// sent exactly into a pipe. Checked on the text and through a pseudo-terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/common/terminal_text.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

using frontend::ShownOnTerminal;
using testing::TempFolder;
namespace fs = std::filesystem;

TEST(TerminalText, ControlsBecomeVisibleEverythingElseStays) {
    struct Case {
        std::string in, shown;
    } cases[] = {
        {"zwykly tekst, \xC5\xBC\xC3\xB3\xC5\x82w", "zwykly tekst, \xC5\xBC\xC3\xB3\xC5\x82w"},
        {"a\tb", "a\tb"},                            // tab stays
        {"\x1b[2Jczysto", "\xE2\x90\x9B[2Jczysto"},  // ESC: U+241B
        {"dzwonek\x07", "dzwonek\xE2\x90\x87"},      // BEL: U+2407
        {std::string("\0x", 2), "\xE2\x90\x80x"},    // NUL: U+2400
        {"\r\n\x1f\x7f", "\xE2\x90\x8D\xE2\x90\x8A\xE2\x90\x9F\xE2\x90\xA1"},
        {"\xC2\x90"
         "1;2\xC2\x9C",
         "\xEF\xBF\xBD"
         "1;2\xEF\xBF\xBD"},                       // C1 DCS and ST: U+FFFD
        {"\xC2\xA0\xC2\xBF", "\xC2\xA0\xC2\xBF"},  // not C1: kept
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},          // the euro sign
    };
    for (const Case& c : cases) EXPECT_EQ(ShownOnTerminal(c.in), c.shown) << c.in;
}

// Runs the console on fixture knowledge whose reply to "czesc" holds an ESC
// sequence, a BEL and a C1 control (Windows-1250 0x90, undefined there), with
// stdin a pipe and stdout on a pseudo-terminal or a pipe, started in folder.
std::string ChatOutput(const fs::path& folder, bool stdoutOnTerminal) {
    int master = -1, slave = -1, in[2], out[2];
    EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(::pipe(in), 0);
    EXPECT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        testing::EnterStartFolder(folder);
        ::dup2(in[0], 0);
        ::dup2(stdoutOnTerminal ? slave : out[1], 1);
        for (int fd : {master, slave, in[0], in[1], out[0], out[1]}) ::close(fd);
        ::execl(VELMOR_CONSOLE, VELMOR_CONSOLE, "--data-dir", "kb", "--no-wait", "--seed", "1", "--no-learn",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(slave);
    ::close(in[0]);
    ::close(out[1]);
    const std::string typed = "czesc\n";
    EXPECT_EQ(::write(in[1], typed.data(), typed.size()), ssize_t(typed.size()));
    ::close(in[1]);
    std::string got;
    char buffer[4096];
    const int from = stdoutOnTerminal ? master : out[0];
    while (true) {
        pollfd fd{from, POLLIN, 0};
        if (::poll(&fd, 1, 10000) <= 0) break;
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO from the terminal once the console has gone
        got.append(buffer, std::size_t(n));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(master);
    ::close(out[0]);
    return got;
}

TEST(TerminalText, OnATerminalTheChatCannotDriveIt) {
    TempFolder folder;
    fs::create_directories(folder.path() / "kb");
    TempFolder::Write(folder.File("kb/dict.ai"), TempFolder::Lines({"//Dodatkowo wyuczone", "czesc=\x1b[2J\x07hej\x90;",
                                                                    "//Na koniec og\xF3lne"}));
    TempFolder::Write(folder.File("kb/generate.ai"), "");
    TempFolder::Write(folder.File("kb/imiona.ai"), TempFolder::Lines({"ola"}));

    const std::string screen = ChatOutput(folder.path(), true);
    EXPECT_NE(screen.find("Velmor: \xE2\x90\x9B[2J\xE2\x90\x87hej\xEF\xBF\xBD\r\n"), std::string::npos) << screen;
    EXPECT_EQ(screen.find('\x1b'), std::string::npos) << screen;
    EXPECT_EQ(screen.find('\x07'), std::string::npos) << screen;

    const std::string piped = ChatOutput(folder.path(), false);
    EXPECT_NE(piped.find("Velmor: \x1b[2J\x07hej\xC2\x90\n"), std::string::npos) << piped;
}

}  // namespace
}  // namespace velmor
