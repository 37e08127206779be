#include "Platform/UrlOpener/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

namespace Platform {

namespace {

Q_LOGGING_CATEGORY(lcUrlOpener, "wheelwise.urlopener")

} // namespace

bool DesktopUrlOpener::open(const QUrl &url) {
    if (!isOpenable(url)) {
        qCWarning(lcUrlOpener) << "Refused to open an address that is not a web address:"
                               << url.scheme();
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool DesktopUrlOpener::openMailLink(const QUrl &url) {
    if (!isMailLink(url)) {
        qCWarning(lcUrlOpener) << "Refused to open a link that is not a plain mail link:"
                               << url.scheme();
        return false;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        qCWarning(lcUrlOpener) << "No xdg-open to hand a mail link to";
        return false;
    }
    // Detached: the handler may be the mail program itself, which runs until the user closes it.
    return QProcess::startDetached(program, {url.toString(QUrl::FullyEncoded)});
}

} // namespace Platform
