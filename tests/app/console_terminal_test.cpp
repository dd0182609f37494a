// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// velmor-console with stdin on a terminal: the hint and the note on stderr,
// line editing and history, each sent line shown once. Driven through a
// pseudo-terminal as a user's terminal would drive it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

constexpr const char* kHint = "Pisz do Velmora; Ctrl+D kończy rozmowę i zapisuje wiedzę.";

// Which of stdout and stderr go to the terminal too (stdin always does);
// the others are pipes.
struct Wiring {
    bool stdoutOnTerminal;
    bool stderrOnTerminal;
};

class TerminalConsole {
public:
    // Started in startFolder, which is also its home.
    TerminalConsole(const fs::path& startFolder, const std::vector<std::string>& args, Wiring wiring) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 80;
        int slave = -1;
        EXPECT_EQ(::openpty(&master_, &slave, nullptr, nullptr, &size), 0);
        int out[2], err[2];
        EXPECT_EQ(::pipe(out), 0);
        EXPECT_EQ(::pipe(err), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            testing::EnterStartFolder(startFolder);
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, 0);
            ::dup2(wiring.stdoutOnTerminal ? slave : out[1], 1);
            ::dup2(wiring.stderrOnTerminal ? slave : err[1], 2);
            for (int fd : {slave, master_, out[0], out[1], err[0], err[1]}) ::close(fd);
            ::setenv("TERM", "xterm", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::setenv("HOME", startFolder.c_str(), 1);  // no ~/.editrc of the person running the tests
            std::vector<std::string> all{VELMOR_CONSOLE};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(VELMOR_CONSOLE, argv.data());
            ::_exit(127);
        }
        ::close(slave);
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~TerminalConsole() {
        for (int fd : {master_, out_, err_})
            if (fd >= 0) ::close(fd);
    }

    void Signal(int number) { ::kill(pid_, number); }
    // What a shell does when a job it stopped comes back: its own mode.
    void PutTerminalInLineMode() {
        termios mode{};
        ASSERT_EQ(::tcgetattr(master_, &mode), 0);
        mode.c_lflag |= ICANON | ECHO;
        ASSERT_EQ(::tcsetattr(master_, TCSANOW, &mode), 0);
    }

    void Type(const std::string& keys) { ASSERT_EQ(::write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }

    // Reads the terminal until text has appeared after the last mark; false
    // after a few seconds without it.
    bool WaitFor(const std::string& text) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (screen_.find(text, mark_) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until || !ReadTerminal(100)) return false;
        }
        mark_ = screen_.find(text, mark_) + text.size();
        return true;
    }

    // Waits for the end; gives the exit status.
    int Finish() {
        while (ReadTerminal(100)) {
        }
        if (!exited_) {
            ::waitpid(pid_, &status_, 0);
            exited_ = true;
        }
        while (ReadTerminal(0)) {
        }
        stdout_ = Drain(out_);
        stderr_ = Drain(err_);
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    }

    const std::string& screen() const { return screen_; }
    const std::string& out() const { return stdout_; }
    const std::string& err() const { return stderr_; }

private:
    // False at the terminal's end (the console has gone) or on a timeout.
    bool ReadTerminal(int timeoutMs) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, timeoutMs) <= 0) {
            if (!exited_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
            return !exited_ && timeoutMs > 0;
        }
        char buffer[4096];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) return false;
        screen_.append(buffer, std::size_t(got));
        return true;
    }
    static std::string Drain(int fd) {
        std::string text;
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(got));
        return text;
    }

    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
    int master_ = -1, out_ = -1, err_ = -1;
    std::string screen_, stdout_, stderr_;
    std::size_t mark_ = 0;
};

void CopyFixture(const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(fs::path(VELMOR_FIXTURES) / "basic"))
        fs::copy_file(entry.path(), to / entry.path().filename());
}

TEST(ConsoleOnATerminal, EditingHistoryAndEachLineShownOnce) {
    TempFolder folder;
    CopyFixture(folder.path() / "kb");
    TerminalConsole console(folder.path(), {"--data-dir", "kb", "--seed", "3", "--no-wait"}, {true, true});
    ASSERT_TRUE(console.WaitFor(std::string(kHint) + "\r\n")) << console.screen();
    ASSERT_TRUE(console.WaitFor("Ty: ")) << console.screen();
    // Two backspaces take back the last two letters, Polish ones included.
    console.Type("zażółć\x7f\x7f\r");
    // The edited line goes and the chat log's own line stands in its place:
    // the line is shown once.
    ASSERT_TRUE(console.WaitFor("\x1b[1A\r\x1b[JTy: zażó\r\nVelmor: ")) << console.screen();
    ASSERT_TRUE(console.WaitFor("\r\n\r\nTy: ")) << console.screen();
    console.Type("\x10\r");  // Ctrl+P brings the last line back
    ASSERT_TRUE(console.WaitFor("\x1b[JTy: zażó\r\nVelmor: ")) << console.screen();
    ASSERT_TRUE(console.WaitFor("\r\n\r\nTy: ")) << console.screen();
    console.Type("\x04");  // Ctrl+D
    EXPECT_EQ(console.Finish(), 0) << console.screen();
    const std::string saved = "Zapisano wiedzę i rozmowę w " + (folder.path() / "kb").string() + ".\r\n";
    EXPECT_TRUE(console.screen().ends_with(saved)) << console.screen();
    EXPECT_EQ(TempFolder::Read(folder.File("kb/rozmowa.log")).rfind("Ty: za\xbf\xf3\r\n", 0), 0u);  // Windows-1250
    // The typed letters were never echoed by the terminal itself as a line.
    EXPECT_EQ(console.screen().find("zażółć\r\n"), std::string::npos) << console.screen();
}

TEST(ConsoleOnATerminal, BackFromCtrlZTheEditorTakesTheTerminalAgainAndCtrlCSaves) {
    TempFolder folder;
    CopyFixture(folder.path() / "kb");
    TerminalConsole console(folder.path(), {"--data-dir", "kb", "--seed", "3", "--no-wait"}, {true, true});
    ASSERT_TRUE(console.WaitFor("Ty: ")) << console.screen();
    console.Type("ab");
    ASSERT_TRUE(console.WaitFor("ab")) << console.screen();
    console.Signal(SIGSTOP);
    ::usleep(100000);
    console.PutTerminalInLineMode();
    console.Signal(SIGCONT);
    // The line is drawn again, and what is typed next is the editor's.
    ASSERT_TRUE(console.WaitFor("\r\x1b[KTy: ab")) << console.screen();
    console.Type("cd\r");
    // No echo of the terminal's own between the edited line and its erasing.
    ASSERT_TRUE(console.WaitFor("cd\r\n\x1b[1A\r\x1b[JTy: abcd\r\nVelmor: ")) << console.screen();
    ASSERT_TRUE(console.WaitFor("\r\n\r\nTy: ")) << console.screen();
    console.Type("\x03");  // Ctrl+C
    EXPECT_EQ(console.Finish(), 0) << console.screen();
    EXPECT_TRUE(console.screen().ends_with("Zapisano wiedzę i rozmowę w " + (folder.path() / "kb").string() + ".\r\n"))
        << console.screen();
}

TEST(ConsoleOnATerminal, StdoutIntoAFileHoldsTheChatLogOnly) {
    for (const Wiring wiring : {Wiring{false, true}, Wiring{false, false}}) {
        TempFolder folder;
        CopyFixture(folder.path() / "kb");
        TerminalConsole console(folder.path(), {"--data-dir", "kb", "--seed", "3", "--no-wait", "--no-learn"}, wiring);
        if (wiring.stderrOnTerminal) {
            ASSERT_TRUE(console.WaitFor(kHint)) << console.screen();
        }
        console.Type("czesc\r");
        // Without a terminal to draw on there is no editor: the terminal's
        // own line discipline reads, and Ctrl+D at a line's start ends it.
        if (wiring.stderrOnTerminal) {
            // The chat log goes to the file, so the typed line stays on the screen.
            ASSERT_TRUE(console.WaitFor("Ty: czesc\r\nTy: ")) << console.screen();
        } else {
            ::usleep(300000);
        }
        console.Type("\x04");
        EXPECT_EQ(console.Finish(), 0) << console.screen() << console.err();
        EXPECT_EQ(console.out().rfind("Ty: czesc\nVelmor: ", 0), 0u) << console.out();
        EXPECT_EQ(console.out().find('\x1b'), std::string::npos) << console.out();
        EXPECT_TRUE(console.out().ends_with("\n\n")) << console.out();
        const std::string note =
            "Zapisano rozmowę w " + (folder.path() / "kb").string() + "; wiedzy nie zapisano (--no-learn).";
        if (wiring.stderrOnTerminal) {
            EXPECT_NE(console.screen().find(note), std::string::npos) << console.screen();
        } else {
            EXPECT_EQ(console.err(), std::string(kHint) + "\n" + note + "\n");
        }
    }
}

}  // namespace
}  // namespace velmor
