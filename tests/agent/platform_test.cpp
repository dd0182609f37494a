// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Choosing xcb for a Wayland session before QApplication exists.
#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <vector>

#include "agent/agent_platform.h"

namespace velmor {
namespace {

// Runs PrepareAgentPlatform under a table of environments and checks both what it returns and what
// QT_QPA_PLATFORM holds afterwards. Each row makes its own guard, which records three variables
// when built and puts them back when destroyed, so no row or later test sees another's settings.
// The guard must be built before the row sets anything.
class EnvironmentGuard {
public:
    EnvironmentGuard() {
        // The set flag is kept because qgetenv gives an empty array both for an unset variable and
        // for one set to nothing.
        for (const char* name : kNames) saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value, set] : saved_) {
            if (set) qputenv(name, value);
            else qunsetenv(name);
        }
    }
    static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"};

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> saved_;
};

TEST(AgentPlatformTest, ChoosesXcbOnlyForAWaylandSessionWithNoPlatformChosen) {
    struct Case {
        const char* platform;  // nullptr: unset
        const char* waylandDisplay;
        const char* sessionType;
        bool changes;
        const char* after;
    };
    // An empty platform counts as none chosen, so the third row still changes to xcb.
    const Case cases[] = {
        {nullptr, "wayland-0", nullptr, true, "xcb"},
        {nullptr, nullptr, "wayland", true, "xcb"},
        {"", "wayland-0", "wayland", true, "xcb"},
        {"offscreen", "wayland-0", "wayland", false, "offscreen"},
        {"wayland", "wayland-0", nullptr, false, "wayland"},
        {nullptr, nullptr, "x11", false, ""},
        {nullptr, nullptr, nullptr, false, ""},
    };
    for (const Case& c : cases) {
        EnvironmentGuard guard;
        auto set = [](const char* name, const char* value) {
            if (value) qputenv(name, value);
            else qunsetenv(name);
        };
        set("QT_QPA_PLATFORM", c.platform);
        set("WAYLAND_DISPLAY", c.waylandDisplay);
        set("XDG_SESSION_TYPE", c.sessionType);
        EXPECT_EQ(PrepareAgentPlatform(), c.changes);
        // An unset variable reads as empty, hence "" in the x11 row.
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.after));
    }
}

}  // namespace
}  // namespace velmor
