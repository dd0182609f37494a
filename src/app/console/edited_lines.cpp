// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/console/edited_lines.h"

#include <histedit.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <langinfo.h>

#include "app/console/bounded_lines.h"
#include "app/console/stop_signals.h"

namespace velmor::console {
namespace {

constexpr const char* kPrompt = "Ty: ";
constexpr int kHistoryLines = 500;

// A resized terminal, and a return after Ctrl+Z (the shell has meanwhile
// put the terminal back in its own mode): the editor is told while it reads.
volatile sig_atomic_t gResized = 0;
volatile sig_atomic_t gContinued = 0;

void OnResize(int) {
    gResized = 1;
    WakeOnSignal();
}
void OnContinue(int) {
    gContinued = 1;
    WakeOnSignal();
}

void Catch(int signalNumber, void (*handler)(int), struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait for a key returns and tells the editor
    ::sigaction(signalNumber, &action, &previous);
}

const char* Prompt(EditLine*) { return kPrompt; }

// The editor reads characters in the locale's encoding; input is UTF-8.
// The console opens the editor before it starts any other thread.
void UseUtf8Characters() {
    std::setlocale(LC_CTYPE, "");  // NOLINT(concurrency-mt-unsafe): no other thread yet
    // NOLINTNEXTLINE(concurrency-mt-unsafe): no other thread yet
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The line is taken away and drawn again with ANSI controls, which every
// terminal but a dumb one understands.
bool AnsiTerminal() {
    const char* term = std::getenv("TERM");
    return term != nullptr && term[0] != '\0' && std::strcmp(term, "dumb") != 0;
}

int TerminalColumns(std::FILE* screen) {
    winsize size{};
    if (::ioctl(fileno(screen), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

std::unique_ptr<EditedLines> EditedLines::Open(const char* program) {
    if (::isatty(STDIN_FILENO) != 1) return nullptr;
    // The editor draws on the terminal, never into a stdout that is a file.
    std::FILE* screen = ::isatty(STDERR_FILENO) == 1 ? stderr : ::isatty(STDOUT_FILENO) == 1 ? stdout : nullptr;
    if (screen == nullptr) return nullptr;
    UseUtf8Characters();
    EditLine* editor = el_init(program, stdin, screen, stderr);
    if (editor == nullptr) return nullptr;
    History* lines = history_init();
    if (lines == nullptr) {
        el_end(editor);
        return nullptr;
    }
    HistEvent event;
    history(lines, &event, H_SETSIZE, kHistoryLines);
    history(lines, &event, H_SETUNIQUE, 1);
    el_set(editor, EL_EDITOR, "emacs");
    el_set(editor, EL_PROMPT, Prompt);
    el_set(editor, EL_HIST, history, lines);
    el_set(editor, EL_GETCFN, &EditedLines::ReadCharacter);
    el_source(editor, nullptr);  // the user's ~/.editrc, as other programs read it
    std::unique_ptr<EditedLines> edited(
        new EditedLines(editor, lines, screen, ::isatty(STDOUT_FILENO) == 1 && AnsiTerminal(), AnsiTerminal()));
    el_set(editor, EL_CLIENTDATA, edited.get());
    return edited;
}

EditedLines::EditedLines(EditLine* editor, History* lines, std::FILE* screen, bool eraseSent, bool ansi)
    : editor_(editor), history_(lines), screen_(screen), eraseSent_(eraseSent), ansi_(ansi) {
    Catch(SIGWINCH, OnResize, previousResize_);
    Catch(SIGCONT, OnContinue, previousContinue_);
}

EditedLines::~EditedLines() {
    ::sigaction(SIGWINCH, &previousResize_, nullptr);
    ::sigaction(SIGCONT, &previousContinue_, nullptr);
    el_end(editor_);
    history_end(history_);
}

bool EditedLines::Next(std::string& line, const std::function<int()>& millisecondsToIdle,
                       const std::function<void()>& onIdle) {
    if (StopRequested()) return false;
    millisecondsToIdle_ = &millisecondsToIdle;
    onIdle_ = &onIdle;
    // Into the editor's mode first: with keys typed ahead (while the bot
    // answered) the editor would otherwise read them in the terminal's line
    // mode, where a backspace takes a byte, not a letter.
    el_set(editor_, EL_PREP_TERM, 1);
    int count = 0;
    const char* got = el_gets(editor_, &count);
    millisecondsToIdle_ = nullptr;
    onIdle_ = nullptr;
    if (got == nullptr || count <= 0) {
        // Ctrl+D: the empty prompt (and the editor's "^D") goes, so that the
        // note after saving stands alone.
        ClearLine();
        return false;
    }
    line.assign(got, static_cast<std::size_t>(count));
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty()) {
        HistEvent event;
        history(history_, &event, H_ENTER, line.c_str());
    }
    EraseSentLine(line);
    if (BoundLine(line)) WarnCutLine();
    return true;
}

// The chat log repeats the line as "Ty: ...": the edited copy goes.
void EditedLines::EraseSentLine(const std::string& line) {
    if (!eraseSent_) return;
    std::wstring wide(line.size() + std::strlen(kPrompt) + 1, L'\0');
    const std::string shown = kPrompt + line;
    const std::size_t length = std::mbstowcs(wide.data(), shown.c_str(), wide.size());
    int width = length == static_cast<std::size_t>(-1) ? static_cast<int>(shown.size())
                                                       : ::wcswidth(wide.c_str(), length);
    if (width < 0) width = static_cast<int>(shown.size());
    const int columns = TerminalColumns(screen_);
    const int rows = width == 0 ? 1 : (width + columns - 1) / columns;
    std::fprintf(screen_, "\033[%dA\r\033[J", rows);
    std::fflush(screen_);
}

void EditedLines::Idle() {
    // The prompt's lines are printed above the line being edited, which is
    // then drawn again below them.
    ClearLine();
    if (onIdle_ != nullptr) (*onIdle_)();
    el_set(editor_, EL_REFRESH);
}

void EditedLines::ClearLine() {
    std::fputs(ansi_ ? "\r\033[K" : "\n", screen_);
    std::fflush(screen_);
}

void EditedLines::Redraw() {
    ClearLine();
    el_set(editor_, EL_REFRESH);
}

int EditedLines::ReadCharacter(EditLine* editor, wchar_t* character) {
    EditedLines* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    std::mbstate_t state{};
    while (true) {
        DrainSignalWake();
        if (StopRequested()) return 0;
        if (gResized) {
            gResized = 0;
            el_resize(editor);
        }
        if (gContinued) {
            gContinued = 0;
            // The editor believes its mode still stands: it is left and
            // entered again.
            el_set(editor, EL_PREP_TERM, 0);
            el_set(editor, EL_PREP_TERM, 1);
            if (self != nullptr) self->Redraw();
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
        const int timeout = self != nullptr && self->millisecondsToIdle_ != nullptr ? (*self->millisecondsToIdle_)()
                                                                                    : -1;
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (ready == 0) {
            if (self != nullptr) self->Idle();
            continue;
        }
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;  // a signal: looked at above
        char byte = 0;
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0 ? 0 : -1;
        wchar_t decoded = 0;
        // NOLINTNEXTLINE(concurrency-mt-unsafe): the shift state is this call's own, not the shared one
        const std::size_t used = std::mbrtowc(&decoded, &byte, 1, &state);
        if (used == static_cast<std::size_t>(-2)) continue;  // more bytes of this character to come
        if (used == static_cast<std::size_t>(-1)) {
            state = std::mbstate_t{};
            decoded = L'?';
        }
        *character = decoded;
        return 1;
    }
}

}  // namespace velmor::console
