// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/voice.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <optional>

namespace velmor::agent {

int VoiceVolumeFor(int volumeTag) {
    constexpr int kFloor = 55;
    if (volumeTag < 0) return 100;
    const int tag = std::min(volumeTag, 100);
    return kFloor + (100 - kFloor) * tag / 100;
}

EspeakVoice::EspeakVoice() : worker_([this] { Run(); }) {}

EspeakVoice::~EspeakVoice() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        lines_.clear();
    }
    cancel_ = true;
    wake_.notify_all();
    worker_.join();
}

void EspeakVoice::Say(const QString& text, int volume, int rate) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
        lines_.push_back(Line{text.toUtf8(), std::clamp(volume, 0, 100), rate});
        speaking_ = true;
        cancel_ = true;  // cuts the line being said; the worker clears it on taking the new one
    }
    wake_.notify_all();
}

void EspeakVoice::Cancel() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
        cancel_ = true;
    }
}

bool EspeakVoice::Busy() const { return speaking_; }

bool EspeakVoice::Available() const {
    static const bool installed = [] {
        void* library = ::dlopen(VELMOR_ESPEAK_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
        if (library != nullptr) ::dlclose(library);
        return library != nullptr;
    }();
    return installed;
}

namespace {

// espeak-ng calls this from inside espeak_Synth on the worker thread; a
// non-zero answer stops the line.
int OnSynth(short*, int, espeak_EVENT* events) {
    const auto* self = events ? static_cast<const EspeakVoice*>(events->user_data) : nullptr;
    return self && self->StopRequested() ? 1 : 0;
}

// espeak-ng, with the sound system under it (PulseAudio, ALSA, the codecs),
// is loaded when the first line is said: a window whose voice stays off
// never loads it, and its start does not wait for that loading.
class EspeakLibrary {
public:
    EspeakLibrary() : library_(::dlopen(VELMOR_ESPEAK_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        if (library_ == nullptr) return;
        Find(Initialize, "espeak_Initialize");
        Find(SetVoiceByName, "espeak_SetVoiceByName");
        Find(SetSynthCallback, "espeak_SetSynthCallback");
        Find(SetParameter, "espeak_SetParameter");
        Find(Synth, "espeak_Synth");
        Find(Terminate, "espeak_Terminate");
    }
    EspeakLibrary(const EspeakLibrary&) = delete;
    EspeakLibrary& operator=(const EspeakLibrary&) = delete;
    ~EspeakLibrary() {
        if (library_ != nullptr) ::dlclose(library_);
    }
    // Whether every function was found.
    bool Loaded() const { return complete_; }

    decltype(&espeak_Initialize) Initialize = nullptr;
    decltype(&espeak_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_SetParameter) SetParameter = nullptr;
    decltype(&espeak_Synth) Synth = nullptr;
    decltype(&espeak_Terminate) Terminate = nullptr;

private:
    template <class Function>
    void Find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(::dlsym(library_, name));
        if (function == nullptr) complete_ = false;
    }

    void* library_;
    bool complete_ = library_ != nullptr;
};

}  // namespace

void EspeakVoice::Run() {
    std::optional<EspeakLibrary> espeak;
    bool ready = false;
    bool failed = false;
    while (true) {
        Line line;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (lines_.empty()) speaking_ = false;
            wake_.wait(lock, [this] { return stopping_ || !lines_.empty(); });
            if (stopping_) break;
            line = std::move(lines_.front());
            lines_.pop_front();
            cancel_ = false;
        }
        if (!ready && !failed) {
            // Started on first use, so an agent whose voice stays off never
            // touches the audio system.
            espeak.emplace();
            failed = !espeak->Loaded() || espeak->Initialize(AUDIO_OUTPUT_SYNCH_PLAYBACK, 0, nullptr, 0) <= 0 ||
                     espeak->SetVoiceByName("pl") != EE_OK;
            if (!failed) espeak->SetSynthCallback(&OnSynth);
            ready = !failed;
        }
        if (!ready) continue;
        espeak->SetParameter(espeakVOLUME, line.volume, 0);
        espeak->SetParameter(espeakRATE, line.rate > 0 ? std::clamp(line.rate, 80, 400) : 160, 0);
        espeak->Synth(line.utf8.constData(), static_cast<size_t>(line.utf8.size()) + 1, 0, POS_CHARACTER, 0,
                      espeakCHARS_UTF8, nullptr, this);
    }
    if (ready) espeak->Terminate();
}

}  // namespace velmor::agent
