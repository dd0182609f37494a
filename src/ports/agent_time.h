// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The agent's clock and wake-ups. Characters never read the system clock or
// start timers of their own: they ask this interface, so tests step time
// exactly and production uses the event loop.
#include <cstdint>
#include <functional>
#include <memory>

namespace velmor {

// Calls its function once at or after the time it was set for.
class AgentAlarm {
public:
    virtual ~AgentAlarm() = default;
    virtual void SetAt(std::int64_t ms) = 0;  // replaces an earlier setting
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

}  // namespace velmor
