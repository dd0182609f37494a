// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The two clocks behind the agent's time: the event loop's in production
// (QtAgentTime) and one that tests step exactly (ManualAgentTime).
#include <QElapsedTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ports/agent_time.h"

class QTimer;

namespace velmor::agent {

// Real time: QElapsedTimer and single-shot precise QTimers.
class QtAgentTime final : public AgentTime {
public:
    QtAgentTime();
    std::int64_t NowMs() const override;
    std::unique_ptr<AgentAlarm> NewAlarm(std::function<void()> fire) override;

private:
    QElapsedTimer clock_;
};

// Time that moves only when told: Advance fires every alarm that falls due,
// in order of due time, with the clock showing each alarm's own time.
class ManualAgentTime final : public AgentTime {
public:
    std::int64_t NowMs() const override { return now_; }
    std::unique_ptr<AgentAlarm> NewAlarm(std::function<void()> fire) override;

    void Advance(std::int64_t ms);
    // The time of the earliest set alarm, or -1.
    std::int64_t NextDue() const;

private:
    class Alarm;
    friend class Alarm;
    std::int64_t now_ = 0;
    std::vector<Alarm*> alarms_;
};

}  // namespace velmor::agent
