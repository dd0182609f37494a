// velmor-console: the bot in a terminal. Each input line is one press of
// Enter; every chat log line goes to stdout; end of input closes the window.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/console/console_agent.h"
#include "app/console/options.h"
#include "conversation/session.h"
#include "knowledge/folder_lock.h"
#include "knowledge/line_file.h"
#include "text/failure.h"
#include "text/utf8.h"

#ifndef VELMOR_VERSION
#define VELMOR_VERSION "0.0.0"
#endif
#ifndef VELMOR_CHARACTERS_DIR
#define VELMOR_CHARACTERS_DIR ""
#endif

namespace velmor::console {
namespace {

constexpr int kIdleIntervalMs = 70000;

volatile sig_atomic_t gStopRequested = 0;

void OnStopSignal(int signalNumber) {
    gStopRequested = 1;
    // A second signal during the close ends the program at once; the saves
    // replace files atomically, so the old files stay intact.
    ::signal(signalNumber, SIG_DFL);
}

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns so the loop can close
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    // A closed terminal or ssh link closes and saves as SIGTERM does.
    ::sigaction(SIGHUP, &action, nullptr);
}

void WriteUtf8Line(std::FILE* out, std::string_view windows1250) {
    const std::string utf8 = ToUtf8(windows1250);
    std::fwrite(utf8.data(), 1, utf8.size(), out);
    std::fputc('\n', out);
}

class AgentLog final : public RequestObserver {
public:
    explicit AgentLog(std::FILE* file) : file_(file) {}
    void Request(const Text& line) override {
        if (file_ != nullptr) WriteUtf8Line(file_, line);
    }
    void Flush() {
        if (file_ != nullptr) std::fflush(file_);
    }

private:
    std::FILE* file_;
};

class ConsoleWaits final : public Waits {
public:
    explicit ConsoleWaits(bool skip) : skip_(skip) {}
    void Wait(int ms) override {
        if (skip_ || ms <= 0) return;
        // Sleeps through signals: a turn runs to its end before the close.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

private:
    bool skip_;
};

class ConsoleControls final : public Controls {
public:
    explicit ConsoleControls(const Options& options) : options_(options) { RestartIdleTimer(); }

    void AppendLog(const Text& line) override {
        log_.push_back(line);
        if (outputClosed_) return;
        WriteUtf8Line(stdout, line);
        // A reader that went away (a pipe into "head") ends the conversation;
        // the close still saves.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) outputClosed_ = true;
    }
    bool OutputClosed() const { return outputClosed_; }
    std::vector<Text> LogLines() const override { return log_; }
    void ClearInput() override {}
    bool LearnChecked() const override { return options_.learn; }
    bool RandomQuestionsChecked() const override { return options_.randomQuestions; }
    bool ChainSteppingChecked() const override { return options_.chainStepping; }
    void RestartIdleTimer() override { idleDue_ = Clock::now() + std::chrono::milliseconds(kIdleIntervalMs); }
    // The dialog counts as closed at once.
    void ShowMessage(const Text&) override {}

    int MillisecondsToIdle() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(idleDue_ - Clock::now()).count();
        return left < 0 ? 0 : static_cast<int>(left);
    }
    void IdleTicked() { RestartIdleTimer(); }

private:
    using Clock = std::chrono::steady_clock;
    const Options& options_;
    std::vector<Text> log_;
    Clock::time_point idleDue_;
    bool outputClosed_ = false;
};

std::optional<std::vector<std::uint64_t>> ReadDraws(const std::string& path, std::string& error) {
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const Failure&) {
        error = "cannot read draws file " + path;
        return std::nullopt;
    }
    static constexpr std::string_view kSpace = " \t\n\r\f\v";
    std::vector<std::uint64_t> draws;
    for (std::size_t start = text.find_first_not_of(kSpace); start != std::string::npos;) {
        const std::size_t end = std::min(text.find_first_of(kSpace, start), text.size());
        const std::optional<std::uint64_t> value = ParseDecimal(std::string_view(text).substr(start, end - start));
        if (!value) {
            error = "draws file " + path + ": not a non-negative decimal integer that fits 64 bits at byte " +
                    std::to_string(start + 1);
            return std::nullopt;
        }
        draws.push_back(*value);
        start = text.find_first_not_of(kSpace, end);
    }
    return draws;
}

// Reads one line of stdin (without its LF); false at end of input or when
// a stop was requested. On a terminal, idle prompts come while it waits.
class LineReader {
public:
    LineReader() : interactive_(::isatty(STDIN_FILENO) == 1) {}
    bool interactive() const { return interactive_; }

    template <typename OnIdle>
    bool Next(std::string& line, ConsoleControls& controls, OnIdle onIdle) {
        while (true) {
            const std::size_t lf = buffer_.find('\n', scanned_);
            if (lf != std::string::npos) {
                line.assign(buffer_, 0, lf);
                buffer_.erase(0, lf + 1);
                scanned_ = 0;
                return true;
            }
            scanned_ = buffer_.size();
            if (eof_) {
                if (buffer_.empty()) return false;
                line.swap(buffer_);
                buffer_.clear();
                scanned_ = 0;
                return true;
            }
            if (gStopRequested) return false;
            if (interactive_) {
                pollfd fd{STDIN_FILENO, POLLIN, 0};
                const int ready = ::poll(&fd, 1, controls.MillisecondsToIdle());
                if (ready < 0) {
                    if (errno == EINTR) continue;
                    eof_ = true;
                    continue;
                }
                if (ready == 0) {
                    controls.IdleTicked();
                    onIdle();
                    continue;
                }
            }
            char chunk[1 << 16];
            const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (got < 0) {
                if (errno == EINTR) continue;
                eof_ = true;
            } else if (got == 0) {
                eof_ = true;
            } else {
                buffer_.append(chunk, static_cast<std::size_t>(got));
            }
        }
    }

private:
    bool interactive_;
    bool eof_ = false;
    std::string buffer_;
    std::size_t scanned_ = 0;
};

Text InputLine(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Text text = FromUtf8(line);
    std::erase(text, '\0');
    return text;
}

void ReportError(const std::exception& error) {
    const std::string text = ToUtf8(ErrorBoxText(error.what()));
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

// An error that is none of ours has no text of the platform's: an empty one,
// as the error box would show.
void ReportUnknownError() {
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void Tell(const std::string& notice) {
    std::fprintf(stderr, "velmor-console: %s\n", ToUtf8(notice).c_str());
    std::fflush(stderr);
}

void TellNotices(Session& session) {
    for (const std::string& notice : session.TakeNotices()) Tell(notice);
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

int Run(const Options& options) {
    // One bot per folder; a second one leaves every file as it is.
    const FolderLock lock(options.dataDir.value_or(""));
    if (lock.state() == FolderLock::State::InUse) {
        std::fprintf(stderr, "velmor-console: %s\n", FolderLock::InUseMessage(options.dataDir.value_or("")).c_str());
        return 1;
    }

    std::FILE* agentLogFile = nullptr;
    if (options.agentLog) {
        agentLogFile = std::fopen(options.agentLog->c_str(), "wb");
        if (agentLogFile == nullptr) {
            std::fprintf(stderr, "velmor-console: cannot create agent log %s: %s\n", options.agentLog->c_str(),
                         std::strerror(errno));
            return 2;
        }
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> agentLogGuard(agentLogFile ? agentLogFile : nullptr,
                                                                   [](std::FILE* f) { return f ? std::fclose(f) : 0; });

    std::unique_ptr<Random> random;
    if (options.drawsFile) {
        std::string error;
        auto draws = ReadDraws(*options.drawsFile, error);
        if (!draws) {
            std::fprintf(stderr, "velmor-console: %s\n", error.c_str());
            return 2;
        }
        random = std::make_unique<ScriptedRandom>(std::move(*draws));
    } else if (options.seed) {
        random = std::make_unique<SeededRandom>(*options.seed);
    } else {
        random = std::make_unique<SeededRandom>(SeededRandom::FromClock());
    }

    if (options.dataDir && ::chdir(options.dataDir->c_str()) != 0) {
        std::fprintf(stderr, "velmor-console: cannot use data folder %s: %s\n", options.dataDir->c_str(),
                     std::strerror(errno));
        return 2;
    }

    if (lock.state() == FolderLock::State::Held) RemoveLeftoverSaves(".");

    AgentLog agentLog(agentLogFile);
    ConsoleWaits waits(options.noWait);
    ConsoleControls controls(options);
    ConsoleAgent agent(VELMOR_CHARACTERS_DIR);
    Session session({*random, controls, agent, waits, &agentLog, options.journal});

    InstallSignalHandlers();
    if (!RunEngine([&] { session.Start(); })) {
        agentLog.Flush();
        return 1;
    }
    if (!session.WriteProblem().empty()) Tell(session.WriteProblem());
    TellNotices(session);

    LineReader reader;
    std::string line;
    auto idle = [&] {
        RunEngine([&] { session.TIdleTimer(); });
        TellNotices(session);
        agentLog.Flush();
    };
    while (!controls.OutputClosed() && reader.Next(line, controls, idle)) {
        RunEngine([&] { session.BNapiszClick(InputLine(std::move(line))); });
        TellNotices(session);
        agentLog.Flush();
        line.clear();
    }

    // A failed close leaves the journal in the folder: the next start
    // recovers what this session learned.
    const bool saved = RunEngine([&] { session.FormCloseQuery(); });
    agentLog.Flush();
    return saved ? 0 : 1;
}

}  // namespace
}  // namespace velmor::console

int main(int argc, char** argv) {
    using namespace velmor::console;
    // A reader that goes away shows as a failed write, never as a signal.
    ::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velmor-console: %s\n%s", parsed.error.c_str(), Usage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("velmor-console %s\n", VELMOR_VERSION);
        return 0;
    }
    return Run(parsed.options);
}
