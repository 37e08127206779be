#include "Platform/ShareSheet/ExternalOpener.h"

#include "Platform/ShareSheet/RecordingExternalOpener.h"
#include "Platform/UrlOpener/DesktopUrlOpener.h"
#include "ZerezozuCore/Logger.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Platform::ShareSheet {

namespace {

bool isWebAddress(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool isExistingFile(const QUrl &url) {
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile();
}

} // namespace

ExternalOpener::~ExternalOpener() = default;

std::shared_ptr<ExternalOpener> liveExternalOpener() {
    static const std::shared_ptr<ExternalOpener> desktop =
        std::make_shared<DesktopExternalOpener>();
    return desktop;
}

ExternalOpener &externalOpener() {
    return *ZerezozuCore::ServiceSlot<ExternalOpener>::installedOr(&liveExternalOpener);
}

bool DesktopExternalOpener::hasSchemeHandler(const QString &scheme) {
    static const QRegularExpression plainScheme(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    if (!plainScheme.match(scheme).hasMatch()) {
        return false;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty()) {
        return false;
    }
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(program, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/") + scheme});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        return false;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

DesktopExternalOpener::DesktopExternalOpener(std::chrono::milliseconds patience)
    : m_patience(patience) {}

bool DesktopExternalOpener::canOpen(const QUrl &url) const {
    if (!url.isValid()) {
        return false;
    }
    if (url.isLocalFile()) {
        return isExistingFile(url);
    }
    return isWebAddress(url) || hasSchemeHandler(url.scheme().toLower());
}

QCoro::Task<bool> DesktopExternalOpener::open(QUrl url) {
    if (!canOpen(url)) {
        ZerezozuCore::Logger::warn("No program of the desktop takes a URL of the scheme " +
                                   url.scheme().toStdString());
        co_return false;
    }
    // A file goes by its absolute path, which every handler takes.
    QString target = url.toString(QUrl::FullyEncoded);
    if (url.isLocalFile()) {
        target = url.toLocalFile();
    }
    const bool opened = co_await DesktopUrlOpener::handToXdgOpen(std::move(target), m_patience);
    co_return opened;
}

RecordingExternalOpener::RecordingExternalOpener(QSet<QString> handledSchemes)
    : m_handledSchemes(std::move(handledSchemes)) {}

RecordingExternalOpener::~RecordingExternalOpener() = default;

bool RecordingExternalOpener::canOpen(const QUrl &url) const {
    if (!url.isValid()) {
        return false;
    }
    if (url.isLocalFile()) {
        return isExistingFile(url);
    }
    return isWebAddress(url) || m_handledSchemes.contains(url.scheme().toLower());
}

QCoro::Task<bool> RecordingExternalOpener::open(QUrl url) {
    m_requested.append(url);
    if (!canOpen(url)) {
        co_return false;
    }
    m_opened.append(url);
    co_return true;
}

} // namespace Platform::ShareSheet
