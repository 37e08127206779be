#pragma once

#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace Platform::SingleInstance {

// Keeps one running program per installation. The first start listens on a local socket whose
// name is derived from the installation's home folder; a later start finds it, hands its input
// over as lines of text, and exits. Only a peer of the same user is heard: every connection's
// peer credentials are checked, on top of the socket living in the user's private runtime folder.
// Main thread.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // Longest message a peer may send; a longer one is dropped with its connection.
    static constexpr qsizetype maximumMessageSize = 64 * 1024;

    // <runtime folder>/wheelwise-<16 hex digits of the home folder's SHA-256>.socket. The runtime
    // folder is $XDG_RUNTIME_DIR, else Qt's private runtime folder of the user.
    static QString socketPath(const QString &homeFolder);
    static QString runtimeFolder();

    // The uid of the process on the other end of a connected local socket; -1 when unknown.
    static long long peerUid(qintptr socketDescriptor);

    explicit SingleInstance(QString socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    const QString &path() const { return m_socketPath; }

    enum class Role {
        // Listening: this is the running program.
        primary,
        // Another program of this installation runs and answered.
        secondary,
        // Neither could listen nor reach a running program.
        failed,
    };

    // Listens, unless a running program answers on the socket; a socket file nobody answers on
    // is stale and replaced.
    Role start();

    // Hands `messages` to the running program; true once they were written to it.
    static bool send(const QString &socketPath, const QList<QByteArray> &messages,
                     int timeoutMilliseconds = 2000);

    // Which peers are heard; by default those of this process's user. Tests replace it.
    std::function<bool(long long peerUid)> acceptsPeer;

signals:
    // One line a peer sent (without its line end).
    void messageReceived(const QByteArray &message);
    // A connection that was refused: another user, or a message too long.
    void peerRefused(const QString &reason);

private:
    void acceptConnections();

    QString m_socketPath;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace Platform::SingleInstance
