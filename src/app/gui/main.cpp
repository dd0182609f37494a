// velmor: the bot in its window, with the desktop character beside it.
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "agent/agent_platform.h"
#include "agent/desktop_agent.h"
#include "app/gui/dialogs.h"
#include "app/gui/gui_options.h"
#include "app/gui/nested_loop_waits.h"
#include "app/gui/session_end.h"
#include "app/gui/stop_signals.h"
#include "app/gui/tfmain.h"
#include "app/gui/user_data.h"
#include "knowledge/folder_lock.h"
#include "knowledge/line_file.h"
#include "language/random.h"

#ifndef VELMOR_VERSION
#define VELMOR_VERSION "0.0.0"
#endif
#ifndef VELMOR_CHARACTERS_DIR
#define VELMOR_CHARACTERS_DIR ""
#endif
#ifndef VELMOR_KNOWLEDGE_DIR
#define VELMOR_KNOWLEDGE_DIR ""
#endif

namespace velmor::gui {
namespace {

// Moves into the folder the knowledge files are read from and saved to.
// Gives an error text, empty on success.
std::string EnterDataFolder(const GuiOptions& options) {
    std::string folder;
    if (options.userData) {
        folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (folder.empty()) return "cannot tell the user's data folder: HOME is not set";
        if (std::string error = PrepareUserData(folder, VELMOR_KNOWLEDGE_DIR); !error.empty()) return error;
    } else if (options.dataDir) {
        folder = *options.dataDir;
    }
    if (!folder.empty() && ::chdir(folder.c_str()) != 0)
        return "cannot use data folder " + folder + ": " + std::strerror(errno);
    return {};
}

int Run(const GuiOptions& options, const char* programPath) {
    PrepareAgentPlatform();
    // Qt sees no arguments of ours: the command line is the program's.
    int qtArgc = 1;
    char* qtArgv[] = {const_cast<char*>(programPath), nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("velmor"));
    QApplication::setApplicationVersion(QStringLiteral(VELMOR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velmor")));
    // The program ends when the close has saved, not when a window goes.
    QApplication::setQuitOnLastWindowClosed(false);

    MessageBoxDialogs dialogs;
    if (const std::string error = EnterDataFolder(options); !error.empty()) {
        std::fprintf(stderr, "velmor: %s\n", error.c_str());
        dialogs.ShowError(nullptr, QString::fromStdString(error));
        return 1;
    }

    // One bot per folder: a second one says so and touches no file.
    const FolderLock lock("");
    if (lock.state() == FolderLock::State::InUse) {
        const std::string message = FolderLock::InUseMessage("");
        std::fprintf(stderr, "velmor: %s\n", message.c_str());
        dialogs.ShowError(nullptr, QString::fromStdString(message));
        return 1;
    }
    if (lock.state() == FolderLock::State::Held) RemoveLeftoverSaves(".");

    SeededRandom random = options.seed ? SeededRandom(*options.seed) : SeededRandom::FromClock();
    // The balloons' "|" alternatives draw apart from the conversation, so
    // that a seed replays the same conversation as in velmor-console.
    SeededRandom agentRandom(options.seed ? *options.seed + 1 : std::random_device{}());
    DesktopAgent agent(QString::fromUtf8(VELMOR_CHARACTERS_DIR), [&agentRandom](int n) { return agentRandom.Draw(n); });
    QSettings settings(QStringLiteral("velmor"), QStringLiteral("velmor"));
    agent.SetVoiceOn(settings.value(QStringLiteral("voice"), false).toBool());
    QObject::connect(&agent, &DesktopAgent::voiceOnChanged, &agent,
                     [&settings](bool on) { settings.setValue(QStringLiteral("voice"), on); });

    NestedLoopWaits waits;
    TFMain window(WindowPorts{random, agent, waits, dialogs, nullptr, options.journal});
    QObject::connect(&agent, &DesktopAgent::clicked, &window, &TFMain::AgentClicked);
    QObject::connect(&agent, &DesktopAgent::dragCompleted, &window, &TFMain::AgentDragCompleted);
    QObject::connect(&agent, &DesktopAgent::moved, &window, &TFMain::AgentMoved);
    if (!window.Start()) return 1;

    StopSignals stopSignals;
    CloseOnSessionEnd(window, stopSignals);
    QObject::connect(&window, &TFMain::closed, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    window.ShowCentred();
    return QApplication::exec();
}

}  // namespace
}  // namespace velmor::gui

int main(int argc, char** argv) {
    using namespace velmor::gui;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const GuiParseResult parsed = ParseGuiOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velmor: %s\n%s", parsed.error.c_str(), GuiUsage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(GuiUsage(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("velmor %s\n", VELMOR_VERSION);
        return 0;
    }
    return Run(parsed.options, argv[0]);
}
