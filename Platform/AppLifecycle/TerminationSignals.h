#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace Platform {

// Turns the requests to end the program that arrive as signals (SIGTERM from the session or a
// service manager, SIGINT from Ctrl+C in a terminal) into a Qt signal on the main thread, so the
// program can leave its event loop and finish what it was doing (the last store write) the way
// closing the window does, instead of being ended where it stands.
//
// The signal handler only writes the signal's number into a socket pair; the main loop reads it.
// One instance at a time: installing a second one fails. Made after the application; the
// default dispositions come back when it goes.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // Takes over SIGTERM and SIGINT; false (the dispositions unchanged) when another instance
    // has them or the socket pair cannot be made.
    bool install();
    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    // SIGTERM or SIGINT arrived; `signalNumber` says which.
    void terminationRequested(int signalNumber);

private:
    void readSignals();
    void uninstall();

    int m_readFd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace Platform
