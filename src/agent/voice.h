// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Speaking lines aloud. The agent owns one Voice; characters hand it lines
// and ask whether it is still busy. Nothing here may block the caller.
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace velmor::agent {

class Voice {
public:
    virtual ~Voice() = default;
    // Replaces whatever is being said. volume 0..100 of the voice's range,
    // rate in words per minute (0 for the voice's own).
    virtual void Say(const QString& text, int volume, int rate) = 0;
    virtual void Cancel() = 0;
    virtual bool Busy() const = 0;
    // Whether the voice can be heard at all (its library is installed).
    virtual bool Available() const { return true; }
};

// The volume the voice uses for a line's \Vol\ tag (-1 when the line has
// none). Tags were written for a scale where 1 is a whisper; a user who
// turned the voice on wants to hear it, so there is a floor.
int VoiceVolumeFor(int volumeTag);

// espeak-ng's Polish voice, synthesised and played by a worker thread
// (espeak-ng's synchronous playback), so the UI thread never waits. The
// library is loaded by the first line said. With no audio device, or no
// espeak-ng installed, the lines are simply not heard. espeak-ng keeps its own
// process-wide state: make one of these per process.
class EspeakVoice final : public Voice {
public:
    EspeakVoice();
    ~EspeakVoice() override;
    void Say(const QString& text, int volume, int rate) override;
    void Cancel() override;
    bool Busy() const override;
    // espeak-ng is only recommended by the package: looked for (loaded and
    // let go) when asked, the first time only.
    bool Available() const override;
    // Asked by espeak-ng between chunks of sound: true cuts the line short.
    bool StopRequested() const { return cancel_; }

private:
    struct Line {
        QByteArray utf8;
        int volume = 100;
        int rate = 0;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Line> lines_;
    bool stopping_ = false;
    std::atomic<bool> speaking_{false};
    std::atomic<bool> cancel_{false};
    std::thread worker_;
};

}  // namespace velmor::agent
