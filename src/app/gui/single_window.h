// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// One window per data folder: the running window listens on a local socket
// named after its folder, and a second launch on that folder asks it to come
// to the front instead of opening another (or refusing with a box).
#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>

class QLocalServer;

namespace velmor::gui {

// The socket of the window on folder: in the user's runtime folder, named by
// a digest of the folder's canonical path.
QString WindowSocketName(const std::filesystem::path& folder);

// Asks the window listening on name to come to the front; true when it
// said it did (within a few seconds).
bool RaiseRunningWindow(const QString& name);

// Listens on name for as long as it lives; raise runs for every request.
class RaiseRequests final : public QObject {
public:
    RaiseRequests(const QString& name, std::function<void()> raise);
    ~RaiseRequests() override;
    bool Listening() const;

private:
    QLocalServer* server_;
    std::function<void()> raise_;
};

}  // namespace velmor::gui
