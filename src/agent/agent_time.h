// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The agent's clock and wake-ups. Characters never read the system clock or
// start timers of their own: they ask this interface, so tests step time
// exactly (ManualAgentTime) and production uses the event loop (QtAgentTime).
#include <QElapsedTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace velmor::agent {

// Calls its function once at or after the time it was set for.
class AgentAlarm {
public:
    virtual ~AgentAlarm() = default;
    virtual void SetAt(std::int64_t ms) = 0;   // replaces an earlier setting
    virtual void Cancel() = 0;
    virtual bool IsSet() const = 0;
    virtual std::int64_t DueAt() const = 0;
};

class AgentTime {
public:
    virtual ~AgentTime() = default;
    virtual std::int64_t NowMs() const = 0;
    virtual std::unique_ptr<AgentAlarm> NewAlarm(std::function<void()> fire) = 0;
};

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
    // Advances until no alarm is due within limitMs; the time taken.
    std::int64_t RunUntilQuiet(std::int64_t limitMs);
    // The time of the earliest set alarm, or -1.
    std::int64_t NextDue() const;

private:
    class Alarm;
    friend class Alarm;
    std::int64_t now_ = 0;
    std::vector<Alarm*> alarms_;
};

}  // namespace velmor::agent
