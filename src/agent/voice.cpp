// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/voice.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>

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
        cancel_ = true;   // cuts the line being said; the worker clears it on taking the new one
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

namespace {

// espeak-ng calls this from inside espeak_Synth on the worker thread; a
// non-zero answer stops the line.
int OnSynth(short*, int, espeak_EVENT* events) {
    const auto* self = events ? static_cast<const EspeakVoice*>(events->user_data) : nullptr;
    return self && self->StopRequested() ? 1 : 0;
}

}  // namespace

void EspeakVoice::Run() {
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
            failed = espeak_Initialize(AUDIO_OUTPUT_SYNCH_PLAYBACK, 0, nullptr, 0) <= 0 ||
                     espeak_SetVoiceByName("pl") != EE_OK;
            if (!failed) espeak_SetSynthCallback(&OnSynth);
            ready = !failed;
        }
        if (!ready) continue;
        espeak_SetParameter(espeakVOLUME, line.volume, 0);
        espeak_SetParameter(espeakRATE, line.rate > 0 ? std::clamp(line.rate, 80, 400) : 160, 0);
        espeak_Synth(line.utf8.constData(), static_cast<size_t>(line.utf8.size()) + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8, nullptr, this);
    }
    if (ready) espeak_Terminate();
}

}  // namespace velmor::agent
