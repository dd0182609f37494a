// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// velmor-console: the bot in a terminal. Each input line is one press of
// Enter; every chat log line goes to stdout; end of input closes the window.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/common/conversation_random.h"
#include "app/common/start_guidance.h"
#include "app/common/taken_folder.h"
#include "app/common/leave_at_exit.h"
#include "app/common/program.h"
#include "app/common/terminal_text.h"
#include "app/console/console_agent.h"
#include "app/console/console_ports.h"
#include "app/console/draws_file.h"
#include "app/console/edited_lines.h"
#include "app/console/line_reader.h"
#include "app/console/options.h"
#include "app/console/stop_signals.h"
#include "character/stage.h"
#include "conversation/session.h"
#include "language/random.h"
#include "text/failure.h"
#include "text/utf8.h"

namespace velmor::console {
namespace {

const char* kProgram = "velmor-console";

// Only for someone at a terminal; piped runs see none of this.
void TellTheUser(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

std::string SavedNote(const Options& options, const std::filesystem::path& dataFolder) {
    const std::string folder = dataFolder.string();
    if (options.learn) return "Zapisano wiedzę i rozmowę w " + folder + ".";
    return "Zapisano rozmowę w " + folder + "; wiedzy nie zapisano (--no-learn).";
}

Text InputLine(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Text text = FromUtf8(line);
    std::erase(text, '\0');
    return text;
}

void ReportError(const std::exception& error) {
    try {
        frontend::WriteShown(stderr, ToUtf8(ErrorBoxText(error.what())) + "\n");
    } catch (const std::bad_alloc&) {
        // No memory to make the box's text: the error's own.
        std::fprintf(stderr, "%s\n", error.what());
    }
    std::fflush(stderr);
}

// An error that is none of ours has no text of the platform's: an empty one,
// as the error box would show.
void ReportUnknownError() {
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void Tell(const std::string& notice) {
    frontend::WriteShown(stderr, std::string(kProgram) + ": " + ToUtf8(notice) + "\n");
    std::fflush(stderr);
}

// Said without making anything: there may be no memory for it.
void TellOutOfMemory() {
    std::fputs("velmor-console: memory ran out outside a turn: the conversation ends here\n", stderr);
    std::fflush(stderr);
}

// After each call into the session, before the next line is taken: what it
// recorded goes to the journal, and what the user must hear is told (or, with
// no memory to tell it, that something could not be).
void TellNotices(Session& session) {
    try {
        session.WriteJournal();
        for (const std::string& notice : session.TakeNotices()) Tell(notice);
    } catch (const std::bad_alloc&) {
        std::fputs("velmor-console: memory ran short: a notice could not be told\n", stderr);
        std::fflush(stderr);
    }
}

// Runs one engine call; any error is shown and the program goes on. False
// when it failed.
template <class Call>
bool RunEngine(Call call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        ReportUnknownError();
    }
    return false;
}

std::unique_ptr<Random> MakeRandom(const Options& options, std::string& error) {
    if (options.drawsFile) {
        auto draws = ReadDraws(*options.drawsFile, error);
        if (!draws) return nullptr;
        return std::make_unique<ScriptedRandom>(std::move(*draws));
    }
    return std::make_unique<SeededRandom>(frontend::ConversationRandom(options.seed));
}

int Run(const Options& options) {
    std::FILE* agentLogFile = nullptr;
    if (options.agentLog) {
        // What the character is asked to say is the conversation: a new log
        // is the user's alone, as every file the bot makes.
        const int fd = ::open(options.agentLog->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
        agentLogFile = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        if (fd >= 0 && agentLogFile == nullptr) ::close(fd);
        if (agentLogFile == nullptr) {
            frontend::ReportProgramError(kProgram,
                                         "cannot create agent log " + *options.agentLog + ": " + ErrorText(errno));
            return 2;
        }
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> agentLogGuard(agentLogFile,
                                                                  [](std::FILE* f) { return f ? std::fclose(f) : 0; });

    std::string error;
    std::unique_ptr<Random> random = MakeRandom(options, error);
    if (!random) {
        frontend::ReportProgramError(kProgram, error);
        return 2;
    }

    // Knowledge that is not there: said, with where to find it, before any
    // file is made.
    if (const std::string missing = frontend::MissingKnowledge(options.data); !missing.empty()) {
        // As a failed start says its error: the text alone.
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    // One bot per folder; a second one leaves every file there as it is.
    const frontend::TakenFolder data = frontend::TakeDataFolder(options.data);
    if (!data.error.empty()) {
        frontend::ReportProgramError(kProgram, data.error);
        // A --data-dir that cannot be used is a usage error, as it always was.
        return data.usageError ? 2 : 1;
    }
    if (!data.notice.empty()) {
        std::fprintf(stderr, "%s: %s\n", kProgram, data.notice.c_str());
        std::fflush(stderr);
    }
    // The line editor sets the C locale, which no other thread may be using
    // meanwhile: it opens before the loading and the journal start theirs.
    std::unique_ptr<InputLines> reader = EditedLines::Open(kProgram);
    if (!reader) reader = std::make_unique<LineReader>();
    // Both files load side by side while the console sets itself up.
    const std::unique_ptr<KnowledgeLoad> load = LoadKnowledgeAhead(data.folder);

    AgentLog agentLog(agentLogFile, options.agentLog.value_or(""));
    const auto flushAgentLog = [&agentLog] {
        if (const std::string failure = agentLog.Flush(); !failure.empty()) Tell(failure);
    };
    ConsoleWaits waits(options.noWait);
    ConsoleControls controls(options);
    ConsoleAgent agent(frontend::CharacterFolders(data.folder));
    AgentStage stage(agent, waits, &agentLog);
    Session session({*random, controls, stage, options.journal, data.folder});

    InstallStopSignals();
    if (!RunEngine([&] { session.Start(*load); })) {
        flushAgentLog();
        return 1;
    }
    if (data.lock) data.lock->Keep();
    if (!session.WriteProblem().empty()) Tell(session.WriteProblem());
    TellNotices(session);

    const bool atTerminal = ::isatty(STDIN_FILENO) == 1;
    if (atTerminal) TellTheUser("Pisz do Velmora; Ctrl+D kończy rozmowę i zapisuje wiedzę.");
    std::string line;
    auto idle = [&] {
        controls.IdleTicked();
        RunEngine([&] { session.TIdleTimer(); });
        TellNotices(session);
        flushAgentLog();
    };
    bool indexed = false;
    try {
        while (!controls.OutputClosed() && reader->Next(
                                               line, [&] { return controls.MillisecondsToIdle(); }, idle)) {
            // The indexes wait for the first line: a run that ends without one
            // never needs them.
            if (!indexed) indexed = RunEngine([&] { session.BuildIndexes(); });
            RunEngine([&] { session.BNapiszClick(InputLine(std::move(line))); });
            TellNotices(session);
            flushAgentLog();
            line.clear();
        }
    } catch (const std::bad_alloc&) {
        // Memory ran out outside a turn (reading a line, telling a notice):
        // the conversation ends as at the end of input, and is saved.
        line = std::string();
        TellOutOfMemory();
    }

    // An output that cannot be written ends the talk as a closed one does,
    // but it is no way for a conversation to end: said, and a failure.
    const bool outputFailed = !controls.OutputError().empty();
    if (outputFailed) {
        Tell("standard output cannot be written (" + controls.OutputError() +
             "): the conversation ends here, and what was learned is saved");
    }
    // A failed close leaves the journal in the folder: the next start
    // recovers what this session learned.
    const bool saved = RunEngine([&] { session.FormCloseQuery(); });
    TellNotices(session);
    if (!saved) {
        // The next start recovers what the journal holds: say what it lacks.
        std::string atRisk;
        RunEngine([&] { atRisk = session.JournalLinesAtRisk(); });
        TellNotices(session);
        if (!atRisk.empty()) Tell(atRisk);
    }
    flushAgentLog();
    if (!saved || outputFailed) return 1;
    if (atTerminal) TellTheUser(SavedNote(options, data.folder).c_str());
    Knowledge knowledge = session.TakeKnowledge();
    frontend::LeaveAtExit(knowledge);
    return agentLog.Failed() ? 1 : 0;
}

}  // namespace
}  // namespace velmor::console

int main(int argc, char** argv) {
    using namespace velmor;
    // A reader that goes away shows as a failed write, never as a signal.
    ::signal(SIGPIPE, SIG_IGN);
    console::Options options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (auto status = frontend::ParseProgramCommandLine(console::ConsoleProgram(), console::OptionSpecs(options), args,
                                                        nullptr,
                                                        [&] { return frontend::CheckDataFolderChoice(options.data); }))
        return *status;
    return console::Run(options);
}
