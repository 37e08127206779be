/*
 * Carries SIGTERM and SIGINT from a signal handler into the event loop. install() makes a socket
 * pair, puts the write end where the handler can reach it and watches the read end with a
 * notifier. handleSignal() writes one byte per signal, and readSignals() emits
 * terminationRequested() for each byte it reads. The destructor undoes the installation through
 * uninstall().
 */
#include "Platform/AppLifecycle/TerminationSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The write end of the installed instance's socket pair; -1 while none is installed.
std::atomic<int> writeFd{-1};

void handleSignal(int signalNumber) {
    // The interrupted code may be about to read errno, which write() can change, so it is put back
    // at the end.
    const int savedErrno = errno;
    const int fd = writeFd.load();
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signalNumber);
        // Nothing to do about a failed write here; a full pipe already holds a request.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent) {}

TerminationSignals::~TerminationSignals() {
    uninstall();
}

bool TerminationSignals::install() {
    // The handler has only this one descriptor to write to, so a second instance must not replace
    // it.
    if (isInstalled() || writeFd.load() >= 0) {
        return false;
    }
    int fds[2];
    // Non-blocking, so the handler cannot hang on a full buffer and readSignals() can read until
    // nothing is left.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) {
        return false;
    }
    m_readFd = fds[0];
    writeFd.store(fds[1]);
    m_notifier = std::make_unique<QSocketNotifier>(m_readFd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::readSignals);

    struct sigaction action = {};
    action.sa_handler = handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // The handlers go in last, once the descriptor and the notifier are ready to carry a signal.
    for (const int signalNumber : kSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    return true;
}

void TerminationSignals::uninstall() {
    if (!isInstalled()) {
        return;
    }
    // The default dispositions come back before the descriptors are closed, so later signals no
    // longer lead to the handler.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    // The notifier must go before the descriptor it watches is closed; this also makes
    // isInstalled() false.
    m_notifier.reset();
    ::close(writeFd.exchange(-1));
    ::close(m_readFd);
    m_readFd = -1;
}

void TerminationSignals::readSignals() {
    unsigned char number = 0;
    // Several signals may be waiting behind one activation. An empty socket gives -1 and ends the
    // loop.
    while (::read(m_readFd, &number, 1) == 1) {
        emit terminationRequested(number);
    }
}

} // namespace Platform
