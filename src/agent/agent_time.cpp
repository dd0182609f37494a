// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/agent_time.h"

#include <QTimer>

#include <algorithm>

namespace velmor::agent {
namespace {

// Runs alarms on two kinds of time: Qt's event loop, and a clock stepped by hand. In both, an
// alarm holds a due time in its clock's milliseconds, -1 meaning unset, and clears it before
// calling back, so the callback may set the alarm again. Real alarms leave the waiting to a
// QTimer; manual ones register in a list kept by their clock, which Advance searches for the next
// one due. An alarm refers to its clock, so the clock must outlive it.
class QtAlarm final : public AgentAlarm {
public:
    QtAlarm(const QElapsedTimer& clock, std::function<void()> fire) : clock_(clock) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this, fire = std::move(fire)] {
            due_ = -1;
            fire();
        });
    }
    void SetAt(std::int64_t ms) override {
        due_ = ms;
        // The timer takes a delay, not a moment: with the clock at 500, SetAt(800) waits 300 ms. A
        // moment already past gives 0, and the upper bound keeps the cast to int in range.
        timer_.start(static_cast<int>(std::clamp<std::int64_t>(ms - clock_.elapsed(), 0, 1 << 30)));
    }
    void Cancel() override {
        due_ = -1;
        timer_.stop();
    }
    bool IsSet() const override { return due_ >= 0; }
    std::int64_t DueAt() const override { return due_; }

private:
    const QElapsedTimer& clock_;
    QTimer timer_;
    std::int64_t due_ = -1;
};

}  // namespace

QtAgentTime::QtAgentTime() { clock_.start(); }

std::int64_t QtAgentTime::NowMs() const { return clock_.elapsed(); }

std::unique_ptr<AgentAlarm> QtAgentTime::NewAlarm(std::function<void()> fire) {
    return std::make_unique<QtAlarm>(clock_, std::move(fire));
}

class ManualAgentTime::Alarm final : public AgentAlarm {
public:
    Alarm(ManualAgentTime& time, std::function<void()> fire) : time_(time), fire_(std::move(fire)) {
        time_.alarms_.push_back(this);
    }
    ~Alarm() override {
        auto& alarms = time_.alarms_;
        // Once off the list, a destroyed alarm can't be reached by Advance or NextDue.
        alarms.erase(std::remove(alarms.begin(), alarms.end(), this), alarms.end());
    }
    // A past moment becomes now, so a set alarm never looks unset: SetAt(-5) at 80 is due at 80.
    void SetAt(std::int64_t ms) override { due_ = std::max(ms, time_.now_); }
    void Cancel() override { due_ = -1; }
    bool IsSet() const override { return due_ >= 0; }
    std::int64_t DueAt() const override { return due_; }
    void Fire() {
        due_ = -1;
        fire_();
    }

private:
    ManualAgentTime& time_;
    std::function<void()> fire_;
    std::int64_t due_ = -1;
};

std::unique_ptr<AgentAlarm> ManualAgentTime::NewAlarm(std::function<void()> fire) {
    return std::make_unique<Alarm>(*this, std::move(fire));
}

std::int64_t ManualAgentTime::NextDue() const {
    std::int64_t next = -1;
    for (const Alarm* alarm : alarms_)
        if (alarm->IsSet() && (next < 0 || alarm->DueAt() < next)) next = alarm->DueAt();
    return next;
}

void ManualAgentTime::Advance(std::int64_t ms) {
    const std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    // An alarm that keeps setting itself for the same moment would never let
    // time move; give up on that moment rather than spin.
    int firesAtThisMoment = 0;
    std::int64_t moment = -1;
    while (true) {
        Alarm* earliest = nullptr;
        // Searched afresh after every callback, since that may have changed the list. On equal
        // times the alarm created first wins.
        for (Alarm* alarm : alarms_)
            if (alarm->IsSet() && alarm->DueAt() <= target && (!earliest || alarm->DueAt() < earliest->DueAt()))
                earliest = alarm;
        if (!earliest) break;
        now_ = std::max(now_, earliest->DueAt());
        if (now_ != moment) {
            moment = now_;
            firesAtThisMoment = 0;
        } else if (++firesAtThisMoment > 10000) {
            break;
        }
        earliest->Fire();  // may set, cancel or destroy alarms, this one included
    }
    now_ = target;
}

}  // namespace velmor::agent
