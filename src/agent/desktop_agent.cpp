// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/desktop_agent.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QWindow>

#include <chrono>
#include <future>
#include <system_error>
#include <filesystem>

#include "agent/agent_time.h"
#include "agent/character_file.h"
#include "agent/draw_budget.h"
#include "agent/voice.h"
#include "character/character_lookup.h"
#include "language/random.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace velmor {
namespace {

// Our texts are Polish; the program's translations give them in English.
QString Tr(const char* text) { return QCoreApplication::translate("velmor", text); }

// Reads at most limit bytes; a longer file is as good as unreadable.
bool ReadSmallFile(const QString& path, qint64 limit, QByteArray& out) {
    // Rejects anything that is not a regular file, such as a directory, before it is opened.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    // One byte more than allowed is asked for, so that size alone tells a full file from one too
    // long: with a limit of 100, a file of 100 bytes gives 100 and passes, a longer one gives 101
    // and fails.
    out = file.read(limit + 1);
    return out.size() <= limit;
}

}  // namespace

// Only the address of random is kept and lent to the characters, so it must outlive the agent. The
// three null fields choose the agent's own idle generator, clock and voice.
DesktopAgent::DesktopAgent(QStringList charactersFolders, Random& random, QObject* parent)
    : DesktopAgent(DesktopAgentSetup{std::move(charactersFolders), &random, nullptr, nullptr, nullptr}, parent) {}

DesktopAgent::DesktopAgent(DesktopAgentSetup setup, QObject* parent)
    : QObject(parent),
      time_(setup.time ? std::move(setup.time) : std::make_unique<agent::QtAgentTime>()),
      voice_(setup.voice ? std::move(setup.voice) : std::make_unique<agent::EspeakVoice>()),
      charactersFolders_(std::move(setup.charactersFolders)),
      random_(setup.random),
      idleRandom_(setup.idleRandom) {
    if (idleRandom_ == nullptr) {
        // Blinks need no replay: they get a generator of their own rather
        // than drawing from the conversation's.
        ownIdleRandom_ = std::make_unique<SeededRandom>(
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        // idleRandom_ is the pointer the rest of the class uses; ownIdleRandom_ only holds the
        // ownership, and stays empty when the caller lends a generator.
        idleRandom_ = ownIdleRandom_.get();
    }
}

// The characters borrow the clock, the voice, the generators and events_ from the agent, so they
// go first, while all of these still exist.
DesktopAgent::~DesktopAgent() { UnloadAll(); }

void DesktopAgent::Connect() {}

// Runs either on Prepare's worker or inside Load, so it takes all it needs as arguments and
// touches no member of the agent. The result holds a figure, a problem to tell, or neither when
// the name is empty.
DesktopAgent::Lookup DesktopAgent::LookUp(const QStringList& charactersFolders, std::string_view file) {
    Lookup found;
    const std::string utf8Name = ToUtf8(file);
    const QString name = QString::fromStdString(utf8Name);
    if (name.isEmpty()) return found;
    std::vector<std::filesystem::path> folders;
    for (const QString& folder : charactersFolders) folders.emplace_back(folder.toStdString());
    QStringList tried;
    for (const std::filesystem::path& path : CharacterFileCandidates(utf8Name, folders))
        tried.append(QString::fromStdString(path.string()));
    // No candidate at all means the name itself was refused, which gets its own message instead of
    // an empty list of places.
    if (tried.isEmpty()) {
        found.problem =
            Tr(QT_TRANSLATE_NOOP("velmor",
                                 "Nie można użyć pliku postaci %1: szukana jest sama nazwa pliku, bez katalogu"))
                .arg(name);
        return found;
    }
    const agent::CharacterFileLimits limits;
    QByteArray bytes;
    QString foundPath;
    // The first file that can be read within the limit ends the search. A file too long is passed
    // over like a missing one, but a damaged one is not: it is parsed below and reported, and
    // later folders are not tried.
    for (const QString& path : tried) {
        if (ReadSmallFile(path, qint64(limits.maxBytes), bytes)) {
            foundPath = path;
            break;
        }
    }
    if (foundPath.isEmpty()) {
        found.problem = Tr(QT_TRANSLATE_NOOP("velmor", "Nie można znaleźć pliku postaci %1; szukano: %2"))
                            .arg(name, tried.join(QStringLiteral(", ")));
        return found;
    }
    found.figure =
        agent::ReadCharacterFile(std::string_view(bytes.constData(), std::size_t(bytes.size())), nullptr, limits);
    if (!found.figure) {
        found.problem = Tr(QT_TRANSLATE_NOOP("velmor", "Plik postaci %1 jest uszkodzony albo nie jest plikiem postaci"))
                            .arg(foundPath);
    } else if (!agent::FirstFramesDrawWithin(*found.figure) || !agent::AnyFrameDrawsWithin(*found.figure)) {
        // The file parsed well, but Load goes by the figure alone, so it has to be dropped for the
        // character to be refused.
        found.figure.reset();
        found.problem = Tr(QT_TRANSLATE_NOOP("velmor", "Plik postaci %1 rysuje się zbyt długo")).arg(foundPath);
    }
    return found;
}

// Only one lookup is held at a time: until a Load of the same file collects it, further calls do
// nothing.
void DesktopAgent::Prepare(std::string_view file) {
    if (prepared_.valid()) return;
    try {
        // The folders and the name are copied into the task, so the caller's view may end as soon
        // as this returns.
        prepared_ = std::async(std::launch::async, &DesktopAgent::LookUp, charactersFolders_, std::string(file));
        // Set only once the worker has started; if std::async throws, prepared_ stays invalid and
        // Load ignores this name.
        preparedFile_ = std::string(file);
    } catch (const std::system_error&) {
        // No thread to be had: Load looks the file up itself.
    }
}

void DesktopAgent::LoadInsteadOnce(std::string asked, std::string instead) {
    insteadAsked_ = std::move(asked);
    instead_ = std::move(instead);
}

// Swaps in the replacement if one is waiting, removes whatever stands under the id, then takes the
// prepared lookup or makes one. Since the removal comes first, a failed load leaves the id empty
// rather than keeping the earlier character.
void DesktopAgent::Load(std::string_view id, std::string_view asked) {
    std::string_view file = asked;
    std::string replaced;
    if (!insteadAsked_.empty() && asked == insteadAsked_) {
        // file is only a view, so the text it points to is moved into a local that lives to the
        // end of the call. Clearing insteadAsked_ is what makes the replacement work once.
        replaced = std::move(instead_);
        insteadAsked_.clear();
        file = replaced;
    }
    const std::string key(id);
    for (auto it = characters_.begin(); it != characters_.end(); ++it) {
        if (EqualsIgnoreCase(it->first, key)) {
            characters_.erase(it);
            break;
        }
    }
    Lookup found;
    if (prepared_.valid() && preparedFile_ == file) {
        // Waits if the worker is still busy. Taking the result also empties prepared_, so a later
        // Load of this file reads the disk again and Prepare can start anew.
        found = prepared_.get();
    } else {
        found = LookUp(charactersFolders_, file);
    }
    if (!found.problem.isEmpty()) emit loadFailed(found.problem);
    if (!found.figure) return;

    agent::AgentServices services = Services();
    auto character = std::make_unique<DesktopCharacter>(std::move(*found.figure), std::move(services));
    characters_.emplace_back(key, std::move(character));
}

Character* DesktopAgent::Find(std::string_view id) { return FindCharacter(id); }

// Ids match without regard to case, as in Load, which removes the old entry before adding; so one
// id never has two characters.
DesktopCharacter* DesktopAgent::FindCharacter(std::string_view id) const {
    for (const auto& [key, character] : characters_)
        if (EqualsIgnoreCase(key, id)) return character.get();
    return nullptr;
}

void DesktopAgent::UnloadAll() {
    characters_.clear();
    if (voice_) voice_->Cancel();
}

// owner_ is a QPointer and becomes null by itself when the widget is destroyed, which the owner
// callback in Services checks.
void DesktopAgent::SetOwnerWindow(QWidget* owner) { owner_ = owner; }

// The callbacks read the agent's present state each time they are called, so a switch changed
// later reaches characters already loaded. They capture this, and the pointers are borrowed: none
// may be used after the agent is gone.
agent::AgentServices DesktopAgent::Services() {
    agent::AgentServices services;
    services.draw = random_;
    services.idleDraw = idleRandom_;
    services.time = time_.get();
    services.voice = voice_.get();
    services.voiceOn = [this] { return voiceOn_; };
    services.setVoiceOn = [this](bool on) { SetVoiceOn(on); };
    services.noSwearing = [this] { return noSwearing_; };
    services.setNoSwearing = [this](bool on) { SetNoSwearing(on); };
    services.showKnowledge = [this] { emit knowledgeRequested(); };
    services.showHelp = [this] { emit helpRequested(); };
    services.showAbout = [this] { emit aboutRequested(); };
    services.events = &events_;
    services.owner = [this]() -> QWindow* {
        if (owner_.isNull()) return nullptr;
        // Asking for the id makes Qt create the native window; before that windowHandle() may be
        // null.
        owner_->winId();
        return owner_->windowHandle();
    };
    return services;
}

void DesktopAgent::OpenMenu(QPoint fallback) {
    // With several characters in sight, the one loaded earliest gets the menu.
    for (const auto& entry : characters_) {
        if (entry.second->IsShown()) {
            entry.second->OpenMenuFromKeyboard();
            return;
        }
    }
    if (!ownMenu_) {
        // Kept as a member declared before ownMenu_, so the services are destroyed after the menu
        // built on them.
        ownServices_ = Services();
        ownMenu_ = std::make_unique<agent::CharacterMenu>(ownServices_);
    }
    ownMenu_->Popup(fallback, true);
}

void DesktopAgent::CutShortActing() {
    for (const auto& entry : characters_) entry.second->CutShortActing();
}

void DesktopAgent::RaiseCharacters() {
    for (const auto& entry : characters_)
        if (entry.second->IsShown()) entry.second->Raise();
}

void DesktopAgent::SetVoiceOn(bool on) {
    // An unchanged value is not announced, so a listener that sets the same value back does not
    // start an endless round.
    if (voiceOn_ == on) return;
    voiceOn_ = on;
    // Silences a line already being spoken; the switch alone is only asked when a line starts.
    if (!on) voice_->Cancel();
    emit voiceOnChanged(on);
}

void DesktopAgent::SetNoSwearing(bool on) {
    if (noSwearing_ == on) return;
    noSwearing_ = on;
    emit noSwearingChanged(on);
}

}  // namespace velmor
