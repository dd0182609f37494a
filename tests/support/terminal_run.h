// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Runs a program with stdout and stderr on a pseudo-terminal, as at a
// user's terminal, and gives everything it wrote there.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace velmor::testing {

inline ProgramRun RunOnTerminal(const std::filesystem::path& startFolder, const std::string& program,
                                std::vector<std::string> args) {
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        EnterStartFolder(startFolder);
        ::setsid();
        ::dup2(slave, 1);
        ::dup2(slave, 2);
        ::close(slave);
        ::close(master);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(slave);
    ProgramRun run;
    char buffer[4096];
    // The terminal reads as ended (EIO) once the program and its children
    // have closed it.
    while (true) {
        pollfd wait{master, POLLIN, 0};
        if (::poll(&wait, 1, 10000) <= 0) break;
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) break;
        run.out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace velmor::testing
