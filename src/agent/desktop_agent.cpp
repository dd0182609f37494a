#include "agent/desktop_agent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <random>

#include "agent/agent_time.h"
#include "agent/character_file.h"
#include "agent/voice.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace velmor {
namespace {

// Reads at most limit bytes; a longer file is as good as unreadable.
bool ReadSmallFile(const QString& path, qint64 limit, QByteArray& out) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    out = file.read(limit + 1);
    return out.size() <= limit;
}

}  // namespace

DesktopAgent::DesktopAgent(QString charactersFolder, std::function<int(int)> random, QObject* parent)
    : DesktopAgent(DesktopAgentSetup{std::move(charactersFolder), std::move(random), {}, nullptr, nullptr},
                   parent) {}

DesktopAgent::DesktopAgent(DesktopAgentSetup setup, QObject* parent)
    : QObject(parent),
      time_(setup.time ? std::move(setup.time) : std::make_unique<agent::QtAgentTime>()),
      voice_(setup.voice ? std::move(setup.voice) : std::make_unique<agent::EspeakVoice>()),
      charactersFolder_(std::move(setup.charactersFolder)),
      random_(std::move(setup.random)),
      idleRandom_(std::move(setup.idleRandom)) {
    if (!idleRandom_) {
        // Blinks need no replay: they get a generator of their own rather
        // than drawing from the conversation's.
        auto engine = std::make_shared<std::minstd_rand>(
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        idleRandom_ = [engine](int n) { return n > 0 ? static_cast<int>((*engine)() % unsigned(n)) : 0; };
    }
}

DesktopAgent::~DesktopAgent() { UnloadAll(); }

void DesktopAgent::Connect() {}

void DesktopAgent::Load(std::string_view id, std::string_view file) {
    const std::string key(id);
    for (auto it = characters_.begin(); it != characters_.end(); ++it) {
        if (EqualsIgnoreCase(it->first, key)) {
            characters_.erase(it);
            break;
        }
    }
    const QString name = QString::fromUtf8(ToUtf8(file));
    if (name.isEmpty()) return;
    const agent::CharacterFileLimits limits;
    QByteArray bytes;
    const bool found = ReadSmallFile(QDir::current().filePath(name), qint64(limits.maxBytes), bytes) ||
                       (!charactersFolder_.isEmpty() &&
                        ReadSmallFile(QDir(charactersFolder_).filePath(QFileInfo(name).fileName()),
                                      qint64(limits.maxBytes), bytes));
    if (!found) return;
    std::optional<agent::Figure> figure =
        agent::ReadCharacterFile(std::string_view(bytes.constData(), std::size_t(bytes.size())), nullptr, limits);
    if (!figure) return;

    agent::AgentServices services;
    services.draw = random_;
    services.idleDraw = idleRandom_;
    services.time = time_.get();
    services.voice = voice_.get();
    services.voiceOn = [this] { return voiceOn_; };
    services.setVoiceOn = [this](bool on) { SetVoiceOn(on); };
    services.noSwearing = [this] { return noSwearing_; };
    services.setNoSwearing = [this](bool on) { SetNoSwearing(on); };
    auto character = std::make_unique<DesktopCharacter>(std::move(*figure), std::move(services));
    connect(character.get(), &DesktopCharacter::clicked, this, &DesktopAgent::clicked);
    connect(character.get(), &DesktopCharacter::dragCompleted, this, &DesktopAgent::dragCompleted);
    connect(character.get(), &DesktopCharacter::moved, this, &DesktopAgent::moved);
    characters_.emplace_back(key, std::move(character));
}

Character* DesktopAgent::Find(std::string_view id) { return FindCharacter(id); }

DesktopCharacter* DesktopAgent::FindCharacter(std::string_view id) const {
    for (const auto& [key, character] : characters_)
        if (EqualsIgnoreCase(key, id)) return character.get();
    return nullptr;
}

void DesktopAgent::UnloadAll() {
    characters_.clear();
    if (voice_) voice_->Cancel();
}

void DesktopAgent::SetVoiceOn(bool on) {
    if (voiceOn_ == on) return;
    voiceOn_ = on;
    if (!on) voice_->Cancel();
    emit voiceOnChanged(on);
}

void DesktopAgent::SetNoSwearing(bool on) {
    if (noSwearing_ == on) return;
    noSwearing_ = on;
    emit noSwearingChanged(on);
}

}  // namespace velmor
