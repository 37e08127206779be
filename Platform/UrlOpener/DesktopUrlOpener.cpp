#include "Platform/UrlOpener/DesktopUrlOpener.h"

#include <QCoreApplication>
#include <QCoro/QCoroProcess>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace Platform {

namespace {

Q_LOGGING_CATEGORY(lcUrlOpener, "wheelwise.urlopener")

} // namespace

DesktopUrlOpener::DesktopUrlOpener(std::chrono::milliseconds patience)
    : m_patience(patience) {}

QCoro::Task<bool> DesktopUrlOpener::handToXdgOpen(QString target,
                                                  std::chrono::milliseconds patience) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        qCWarning(lcUrlOpener) << "No xdg-open to hand a link to";
        co_return false;
    }
    // Owned by this frame while it waits; deleted once it has ended.
    auto process = std::make_unique<QProcess>();
    // The handler inherits these: none of them may lead back into this process, which the
    // handler can outlive.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QStringList arguments{target};
    if (!co_await qCoro(process.get()).start(program, arguments, QIODevice::ReadOnly)) {
        qCWarning(lcUrlOpener) << "xdg-open could not be started:" << process->errorString();
        co_return false;
    }
    co_await qCoro(process.get()).waitForFinished(patience);
    if (process->state() != QProcess::NotRunning) {
        // Still at work: the handler took the link and runs in xdg-open's foreground. It is
        // left to end by itself, kept by the application until then.
        QProcess *const running = process.release();
        running->setParent(QCoreApplication::instance());
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        co_return true;
    }
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        const QString ending = process->exitStatus() == QProcess::CrashExit
                                   ? QStringLiteral("a crash")
                                   : QStringLiteral("status %1").arg(process->exitCode());
        qCWarning(lcUrlOpener) << "No program of the desktop took the link; xdg-open ended with"
                               << ending;
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> DesktopUrlOpener::open(QUrl url) {
    if (!isOpenable(url)) {
        qCWarning(lcUrlOpener) << "Refused to open an address that is not a web address:"
                               << url.scheme();
        co_return false;
    }
    const bool opened = co_await handToXdgOpen(url.toString(QUrl::FullyEncoded), m_patience);
    co_return opened;
}

QCoro::Task<bool> DesktopUrlOpener::openMailLink(QUrl url) {
    if (!isMailLink(url)) {
        qCWarning(lcUrlOpener) << "Refused to open a link that is not a plain mail link:"
                               << url.scheme();
        co_return false;
    }
    const bool opened = co_await handToXdgOpen(url.toString(QUrl::FullyEncoded), m_patience);
    co_return opened;
}

} // namespace Platform
