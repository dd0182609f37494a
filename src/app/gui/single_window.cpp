// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/single_window.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <system_error>
#include <unistd.h>

namespace velmor::gui {
namespace {

const QByteArray kAsk = "raise\n";
const QByteArray kDone = "raised\n";

}  // namespace

QString WindowSocketName(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(folder), error);
    if (error) canonical = std::filesystem::absolute(folder);
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(canonical.string()), QCryptographicHash::Sha256)
            .toHex()
            .left(20);
    // The user's runtime folder as the session gives it (asking Qt would make
    // one up, with a warning, where there is none); else the temporary one,
    // the user's id keeping users apart.
    QString place = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (place.isEmpty() || !QDir::isAbsolutePath(place)) place = QDir::tempPath();
    return QDir(place).filePath(QStringLiteral("velmor-%1-%2.sock").arg(getuid()).arg(QString::fromLatin1(digest)));
}

bool RaiseRunningWindow(const QString& name) {
    QElapsedTimer waited;
    waited.start();
    // A window that has just taken the folder may not be listening yet.
    while (waited.elapsed() < 3000) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(500)) {
            socket.write(kAsk);
            socket.waitForBytesWritten(1000);
            QByteArray answer;
            while (!answer.contains('\n') && socket.waitForReadyRead(2000)) answer += socket.readAll();
            return answer == kDone;
        }
        QThread::msleep(100);
    }
    return false;
}

RaiseRequests::RaiseRequests(const QString& name, std::function<void()> raise)
    : server_(new QLocalServer(this)), raise_(std::move(raise)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a window that was killed: this one holds the folder now.
    QLocalServer::removeServer(name);
    server_->listen(name);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().contains('\n')) return;
                if (raise_) raise_();
                socket->write(kDone);
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
}

RaiseRequests::~RaiseRequests() { server_->close(); }

bool RaiseRequests::Listening() const { return server_->isListening(); }

}  // namespace velmor::gui
