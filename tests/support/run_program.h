// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Runs a program as a user would from a shell: in a start folder, with
// arguments, standard input, environment changes; gives what it wrote and
// its exit status.
#include <signal.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>

namespace velmor::testing {

// In a child between fork and exec, as a shell's "cd folder && program":
// the program's relative paths are taken from folder, while the test's own
// current folder stays as it was.
inline void EnterStartFolder(const std::filesystem::path& folder) {
    if (::chdir(folder.c_str()) != 0) {
        std::perror(("cannot start in " + folder.string()).c_str());
        ::_exit(127);
    }
}

struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or 128 + the signal that ended it
};

// The program starts in startFolder. environment: "NAME=value" to set,
// "NAME" to unset. With signalAfterInput, the program is given a moment to
// take its input and then that signal, its standard input still open, as a
// user stopping it mid-conversation.
inline ProgramRun RunProgram(const std::filesystem::path& startFolder, const std::string& program,
                             std::vector<std::string> args, const std::string& input = {},
                             const std::vector<std::string>& environment = {}, int signalAfterInput = 0) {
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        EnterStartFolder(startFolder);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        for (const std::string& entry : environment) {
            const std::size_t eq = entry.find('=');
            if (eq == std::string::npos) ::unsetenv(entry.c_str());
            else ::setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The program must take its input before it writes much: it is written
    // whole first. A program that ends without reading it closes the pipe:
    // that is no failure of the test's.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) {
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    auto drain = [](int fd, std::string text = {}) {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
        ::close(fd);
        return text;
    };
    std::string seen;
    if (signalAfterInput != 0) {
        // The program has taken its input once it has answered every line (a
        // slow build takes longer to start), then a moment more for what it
        // writes after a turn; at most ten seconds.
        const std::size_t lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
        auto answered = [&] {
            std::size_t turns = seen.rfind("Ty: ", 0) == 0 ? 1 : 0;
            for (std::size_t at = seen.find("\nTy: "); at != std::string::npos; at = seen.find("\nTy: ", at + 1))
                ++turns;
            return turns >= lines && seen.size() >= 2 && seen.compare(seen.size() - 2, 2, "\n\n") == 0;
        };
        for (int waited = 0; waited < 10000 && !answered();) {
            pollfd ready{out[0], POLLIN, 0};
            if (::poll(&ready, 1, 50) > 0) {
                char buffer[4096];
                const ssize_t got = ::read(out[0], buffer, sizeof buffer);
                if (got <= 0) break;
                seen.append(buffer, static_cast<std::size_t>(got));
            } else {
                waited += 50;
            }
        }
        ::usleep(300000);
        ::kill(pid, signalAfterInput);
    } else {
        ::close(in[1]);
    }
    ProgramRun run;
    run.out = drain(out[0], seen);
    if (signalAfterInput != 0) ::close(in[1]);
    run.err = drain(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace velmor::testing
