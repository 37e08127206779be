#include "Platform/SingleInstance/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QtGlobal>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace Platform::SingleInstance {

QString SingleInstance::runtimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) {
        return runtime;
    }
    // Qt makes (and checks) a folder of the user's own, mode 0700.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::socketPath(const QString &homeFolder) {
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(QDir(homeFolder).absolutePath()).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QDir(runtimeFolder())
        .filePath(QStringLiteral("wheelwise-%1.socket").arg(QString::fromLatin1(digest)));
}

long long SingleInstance::peerUid(qintptr socketDescriptor) {
    if (socketDescriptor < 0) {
        return -1;
    }
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &length) != 0 ||
        length != sizeof(credentials)) {
        return -1;
    }
    return static_cast<long long>(credentials.uid);
}

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath)) {
    acceptsPeer = [](long long uid) { return uid >= 0 && uid == static_cast<long long>(getuid()); };
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::start() {
    {
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        if (probe.waitForConnected(500)) {
            probe.disconnectFromServer();
            return Role::secondary;
        }
    }
    // Nobody answers: whatever socket file is there was left by a program that ended.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        m_server.reset();
        return Role::failed;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return Role::primary;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        const long long uid = peerUid(socket->socketDescriptor());
        if (!acceptsPeer || !acceptsPeer(uid)) {
            emit peerRefused(QStringLiteral("peer of another user (uid %1)").arg(uid));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const QPointer<QLocalSocket> guarded = socket;
        // The socket is looked up again after each message: a receiver may have closed it.
        const auto readLines = [this, guarded] {
            for (QLocalSocket *peer = guarded.data(); peer != nullptr && peer->canReadLine();
                 peer = guarded.data()) {
                QByteArray line = peer->readLine(maximumMessageSize + 1);
                if (!line.endsWith('\n')) {
                    emit peerRefused(QStringLiteral("message too long"));
                    peer->abort();
                    return;
                }
                line.chop(1);
                emit messageReceived(line);
            }
            QLocalSocket *peer = guarded.data();
            if (peer != nullptr && peer->bytesAvailable() > maximumMessageSize) {
                emit peerRefused(QStringLiteral("message too long"));
                peer->abort();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readLines);
        readLines();
    }
}

bool SingleInstance::send(const QString &socketPath, const QList<QByteArray> &messages,
                          int timeoutMilliseconds) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMilliseconds)) {
        return false;
    }
    for (const QByteArray &message : messages) {
        if (message.contains('\n') || message.size() > maximumMessageSize) {
            continue;
        }
        socket.write(message);
        socket.write("\n");
    }
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMilliseconds)) {
            return false;
        }
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(timeoutMilliseconds);
    }
    return true;
}

} // namespace Platform::SingleInstance
