/*
 * Installs the app's loggers once and writes the banners that open a launch in the log.
 * setupLogging() adds the system log and the file log, writes the launch banner at once and queues
 * the version banner on the application's event loop. That banner is built in two steps:
 * currentVersionFacts() gathers the values and versionBanner() words them.
 */
#include "Zerezozu/Domain/Utilities/LoggingSetup.h"

#include "Platform/Logging/SharedLog.h"
#include "Platform/Logging/UnifiedLogLogger.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Utilities/AppVersion.h"
#include "Zerezozu/Domain/Utilities/Device.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <QCoreApplication>
#include <mutex>
#include <utility>

namespace {

// The banners carry the tag "Logger", the name under which people reading the logs look for
// the start of a launch.
constexpr std::string_view bannerTag = "Logger";

// One day in seconds, 86400.
constexpr double rollingFrequency = 24 * 60 * 60;
constexpr std::size_t maximumNumberOfLogFiles = 15;

void logVersionBanner(const std::function<LoggingSetup::BuildNumbers()> &buildNumbers) {
    // Without a provider the banner is still written, with default build numbers.
    const LoggingSetup::BuildNumbers builds =
        buildNumbers ? buildNumbers() : LoggingSetup::BuildNumbers{};
    Log::info(LoggingSetup::versionBanner(LoggingSetup::currentVersionFacts(builds)), bannerTag);
}

} // namespace

std::shared_ptr<Platform::Logging::FileLogger> fileLogger() {
    // Created on the first call and shared by all later ones, so callers get the very logger that
    // setupLogging() configures.
    static const auto logger = std::make_shared<Platform::Logging::FileLogger>();
    return logger;
}

void setupLogging(std::function<LoggingSetup::BuildNumbers()> buildNumbers) {
    static std::once_flag once;
    // Later calls do nothing, and the provider they pass is ignored.
    std::call_once(once, [&buildNumbers] {
        auto &log = Platform::Logging::SharedLog::shared();
        log.addLogger(Platform::Logging::UnifiedLogLogger::shared());

        const auto file = fileLogger();
        // The limits are set before the logger is added, so they hold from its first line.
        file->setRollingFrequency(rollingFrequency);
        file->logFileManager().setMaximumNumberOfLogFiles(maximumNumberOfLogFiles);
        log.addLogger(file);

        // Comes after both loggers are added, so the banner reaches each of them.
        Log::info(LoggingSetup::launchBanner, bannerTag);

        // The version banner waits for the main loop, so it reports the build numbers as the
        // rest of the launch leaves them.
        QCoreApplication *application = QCoreApplication::instance();
        // With no application object there is nothing to queue the call on, so the banner is
        // written right away.
        if (application == nullptr) {
            logVersionBanner(buildNumbers);
            return;
        }
        // The provider is moved into the queued call, because the parameter captured by reference
        // is gone once setupLogging() returns.
        QMetaObject::invokeMethod(
            application,
            [buildNumbers = std::move(buildNumbers)] { logVersionBanner(buildNumbers); },
            Qt::QueuedConnection);
    });
}

namespace LoggingSetup {

std::string versionBanner(const VersionFacts &facts) {
    return "📱 app_version: " + facts.appVersion + ", os_version: " + facts.systemVersion +
           ", device_model: " + facts.deviceModel +
           "  current_build: " + std::to_string(facts.currentBuild) +
           ", last_build: " + std::to_string(facts.lastBuild);
}

VersionFacts currentVersionFacts(const BuildNumbers &buildNumbers) {
    VersionFacts facts;
    facts.appVersion = AppVersion::text().toStdString();
    facts.systemVersion = Platform::PlatformInfo::systemVersionText();
    facts.deviceModel = Device::modelName();
    facts.currentBuild = buildNumbers.current;
    facts.lastBuild = buildNumbers.last;
    return facts;
}

void logRefusedConnections(Platform::SingleInstance::SingleInstance &singleInstance) {
    // The instance is both sender and context, so the connection ends with it. Each call adds
    // another connection, so calling this twice would log every refusal twice.
    QObject::connect(&singleInstance, &Platform::SingleInstance::SingleInstance::peerRefused,
                     &singleInstance, [](const QString &reason) {
                         Log::warn(QStringLiteral("Refused a connection of another start: ") +
                                   reason);
                     });
}

} // namespace LoggingSetup
