// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// velmor: the bot in its window, with the desktop character beside it.
#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "agent/agent_platform.h"
#include "agent/balloon.h"
#include "agent/desktop_agent.h"
#include "agent/display_check.h"
#include "app/common/conversation_random.h"
#include "app/common/data_folder.h"
#include "app/common/help_language.h"
#include "app/common/start_guidance.h"
#include "app/common/taken_folder.h"
#include "app/common/leave_at_exit.h"
#include "app/common/program.h"
#include "app/common/shared_data.h"
#include "app/common/shipped_knowledge.h"
#include "app/gui/application_setup.h"
#include "app/gui/dialogs.h"
#include "app/gui/gui_options.h"
#include "app/gui/app_icon.h"
#include "app/gui/image1.h"
#include "app/gui/made_ahead.h"
#include "app/gui/nested_loop_waits.h"
#include "app/gui/session_end.h"
#include "app/gui/single_window.h"
#include "app/gui/stop_signals.h"
#include "app/gui/tfmain.h"
#include "app/gui/window_settings.h"
#include "app/gui/window_texts.h"
#include "app/gui/x11_main_window.h"
#include "character/characters.h"
#include "character/switching.h"
#include "language/random.h"

namespace velmor::gui {
namespace {

const char* kProgram = "velmor";

QStringList CharactersFolders(const std::filesystem::path& dataFolder) {
    QStringList folders;
    for (const std::filesystem::path& folder : frontend::CharacterFolders(dataFolder))
        folders.append(QString::fromStdString(folder.string()));
    return folders;
}

int Run(const GuiOptions& options, const char* programPath) {
    PrepareAgentPlatform();
    const bool polish = frontend::PrefersPolish([](const char* name) { return std::getenv(name); });
    if (const std::string problem = DisplayProblem(polish); !problem.empty()) {
        frontend::ReportProgramError(kProgram, problem + (polish ? " (velmor-console rozmawia w terminalu)"
                                                                 : " (velmor-console talks in a terminal)"));
        return 1;
    }
    // Knowledge that is not there is said, with where to find it, before any
    // file is made or a character comes.
    const std::string missing = frontend::MissingKnowledge(options.data);
    // One bot per folder: a second one says so and touches no file.
    const frontend::TakenFolder data = missing.empty() ? frontend::TakeDataFolder(options.data)
                                                       : frontend::TakenFolder{{}, nullptr, missing, false, {}};
    // The knowledge loads while the window and the character are made.
    std::unique_ptr<KnowledgeLoad> load = data.error.empty() ? LoadKnowledgeAhead(data.folder) : nullptr;

    // Qt sees no arguments of ours: the command line is the program's.
    int qtArgc = 1;
    char* qtArgv[] = {const_cast<char*>(programPath), nullptr};
    QApplication app(qtArgc, qtArgv);
    // The picture beside the chat log and the program's icon are made while
    // the rest is set up.
    MadeAhead<QImage> picture(PaintImage1);
    MadeAhead<std::vector<QImage>> icon(AppIconImages);
    SetUpApplication(app);
    const auto setIcon = [&icon] { QApplication::setWindowIcon(AppIcon(icon.Take())); };

    MessageBoxDialogs boxes;
    ErrorEchoDialogs dialogs(boxes, kProgram);
    if (!data.error.empty()) {
        // A window already on this folder comes to the front instead; a
        // console there, or a window that does not answer, leaves the box
        // saying which folder is in use and what to do.
        if (data.inUse && RaiseRunningWindow(WindowSocketName(data.folder))) return 0;
        setIcon();
        dialogs.ShowError(nullptr, QString::fromStdString(data.error));
        return 1;
    }

    SeededRandom random = frontend::ConversationRandom(options.seed);
    // The balloons' "|" alternatives draw apart from the conversation, so
    // that a seed replays the same conversation as in velmor-console.
    SeededRandom agentRandom(options.seed ? *options.seed + 1 : std::random_device{}());
    DesktopAgent agent(CharactersFolders(data.folder), agentRandom);
    QSettings settings(QStringLiteral("velmor"), QStringLiteral("velmor"));
    WindowSettings kept(settings);
    // The character the start brings in (the one chosen last time, in the
    // place of the first) is read and test-drawn meanwhile.
    const CharacterChoice& chosen = kCharacterChoices[static_cast<std::size_t>(kept.CharacterRow())];
    if (chosen.file != kCharacterChoices.front().file)
        agent.LoadInsteadOnce(std::string(kCharacterChoices.front().file), std::string(chosen.file));
    agent.Prepare(chosen.file);
    agent.SetVoiceOn(kept.VoiceOn());
    QObject::connect(&agent, &DesktopAgent::voiceOnChanged, &agent, [&kept](bool on) { kept.SetVoiceOn(on); });
    QObject::connect(&agent, &DesktopAgent::noSwearingChanged, &agent, [&kept](bool on) { kept.SetNoSwearing(on); });

    NestedLoopWaits waits;
    WindowPorts ports{random, agent, waits, dialogs, nullptr};
    ports.journal = options.journal;
    ports.folder = data.folder;
    ports.picture = [&picture] { return picture.Take(); };
    ports.turnBegins = [&agent] { agent.CutShortActing(); };
    ports.openCharacterMenu = [&agent](QPoint global) { agent.OpenMenu(global); };
    ports.startErrorHint = StartErrorHint(QString::fromStdString(data.folder.string()));
    ports.figureSize = [](Character& character) {
        const auto* desktop = dynamic_cast<DesktopCharacter*>(&character);
        return desktop != nullptr ? desktop->figure().size : QSize();
    };
    TFMain window(std::move(ports));
    window.SetNoSwearing(agent.NoSwearing());
    QObject::connect(&agent, &DesktopAgent::noSwearingChanged, &window, &TFMain::SetNoSwearing);
    // Queued: the load happens inside a turn or the start-up, which the box
    // must not interrupt; the window goes on without that character.
    QObject::connect(
        &agent, &DesktopAgent::loadFailed, &window,
        [&](const QString& message) { dialogs.ShowError(window.isVisible() ? &window : nullptr, message); },
        Qt::QueuedConnection);
    agent.SetEvents(&window);
    agent.SetOwnerWindow(&window);
    QObject::connect(&agent, &DesktopAgent::knowledgeRequested, &window, &TFMain::OpenKnowledge);
    QObject::connect(&agent, &DesktopAgent::helpRequested, &window, &TFMain::ShowHelp);
    QObject::connect(&agent, &DesktopAgent::aboutRequested, &window, &TFMain::ShowAbout);
    window.SetShippedDictionary(frontend::FindComparedDictionary(data.folder, std::nullopt).path);
    // Before the start shows the character or an error.
    setIcon();
    if (!window.Start(load.get())) return 1;
    if (data.lock) data.lock->Keep();
    if (!data.notice.empty()) window.ShowStatus(QString::fromStdString(data.notice));
    kept.RestoreAndFollow(window.widgets());

    // A second launch on the folder brings this window to the front.
    RaiseRequests raiseRequests(WindowSocketName(data.folder), [&window, &agent] {
        window.showNormal();
        window.raise();
        window.activateWindow();
        agent.RaiseCharacters();
    });
    StopSignals stopSignals;
    CloseOnSessionEnd(window, stopSignals);
    QObject::connect(
        &window, &TFMain::closed, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    X11CloseRequests closeRequests(window, [&window] {
        QMetaObject::invokeMethod(&window, &TFMain::RequestClose, Qt::QueuedConnection);
    });
    KeepCloseButtonOnly(window);
    KeepCharactersInFront keepInFront(window, [&agent] { agent.RaiseCharacters(); });
    window.ShowCentred();
    // Asked once, on the first run, from the event loop (a logout's signal
    // then ends the box with the rest).
    QTimer::singleShot(0, &window, [&] { agent.SetNoSwearing(kept.NoSwearing(dialogs, &window)); });
    const int status = QApplication::exec();
    Knowledge knowledge = window.session().TakeKnowledge();
    frontend::LeaveAtExit(knowledge);
    return status;
}

}  // namespace
}  // namespace velmor::gui

int main(int argc, char** argv) {
    using namespace velmor;
    gui::GuiOptions options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (auto status = frontend::ParseProgramCommandLine(gui::GuiProgram(), gui::GuiOptionSpecs(options), args, nullptr,
                                                        [&] { return frontend::CheckDataFolderChoice(options.data); }))
        return *status;
    return gui::Run(options, argv[0]);
}
