/*
 * Runs the real logging set-up in a temporary home and reads back the log file it produced. The
 * first test fixes the text of both banners from hand-written facts. The second installs the
 * loggers, lets the main loop write the delayed banner, flushes, and only then compares the file's
 * lines. The loggers sit in a process-wide shared log, so that test also takes them out again.
 */
#include "Platform/Logging/SharedLog.h"
#include "Platform/Logging/UnifiedLogLogger.h"
#include "Zerezozu/Domain/Store/AppUsageManager.h"
#include "Zerezozu/Domain/Utilities/Device.h"
#include "Zerezozu/Domain/Utilities/LoggingSetup.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"
#include "tests/Support/TemporaryStorage.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

using Platform::Logging::SharedLog;

namespace {

// std::getline drops the line ends, so a final newline adds no empty entry. A file that cannot be
// opened gives an empty list, which the caller's size assertion then reports.
std::vector<std::string> linesOf(const std::filesystem::path &file) {
    std::ifstream stream(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The size check comes first because the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool endsWith(const std::string &text, const std::string &end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TEST(LoggingSetupTest, TheVersionBannerIsOneLineInItsFixedForm) {
    LoggingSetup::VersionFacts facts;
    facts.appVersion = "2.4.1 (187)";
    facts.systemVersion = "17.4";
    facts.deviceModel = "iPhone 13";
    facts.currentBuild = 187;
    facts.lastBuild = 186;
    EXPECT_EQ(LoggingSetup::versionBanner(facts),
              "📱 app_version: 2.4.1 (187), os_version: 17.4, device_model: iPhone 13  "
              "current_build: 187, last_build: 186");
    EXPECT_EQ(LoggingSetup::launchBanner,
              "🚀 ==================== Wheelwise ==================== 🚀");
}

TEST(LoggingSetupTest, SetupInstallsBothLoggersAndOpensTheFileLogWithTheTwoBanners) {
    // The shared usage counters stay over the binary's own home, as other tests expect.
    AppUsageManager::shared();
    // Has to exist before setupLogging, so that the log directory checked below lies in this home.
    const TemporaryHome home;

    // The build numbers as the app passes them in.
    const auto buildNumbers = [] {
        const AppUsageManager &usage = AppUsageManager::shared();
        return LoggingSetup::BuildNumbers{usage.currentAppBuild.get(), usage.lastAppBuild.get()};
    };
    setupLogging(buildNumbers);
    const auto file = fileLogger();
    const auto system = Platform::Logging::UnifiedLogLogger::shared();
    const auto loggers = SharedLog::shared().allLoggers();
    EXPECT_NE(std::find(loggers.begin(), loggers.end(), system), loggers.end());
    EXPECT_NE(std::find(loggers.begin(), loggers.end(), file), loggers.end());
    EXPECT_EQ(file->rollingFrequency(), 86'400);
    EXPECT_EQ(file->logFileManager().maximumNumberOfLogFiles(), 15U);
    EXPECT_EQ(file->logFileManager().logsDirectory(), home.path() / "Library" / "Logs");

    setupLogging(buildNumbers); // a second call installs nothing more
    EXPECT_EQ(SharedLog::shared().allLoggers().size(), loggers.size());

    // The version banner is written from the main loop.
    QCoreApplication::processEvents();
    // Must follow processEvents: the flush can only push out lines already logged, and the second
    // banner is logged from the event loop.
    SharedLog::shared().flush();
    SharedLog::shared().removeLogger(system);
    SharedLog::shared().removeLogger(file);

    // The local pointer keeps the file logger alive after its removal, so its file manager can
    // still be asked.
    const auto files = file->logFileManager().sortedLogFilePaths();
    ASSERT_EQ(files.size(), 1U);
    const auto lines = linesOf(files.front());
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_TRUE(endsWith(
        lines[0], " [info] [Logger] 🚀 ==================== Wheelwise ==================== 🚀"))
        << lines[0];
    const std::string banner =
        LoggingSetup::versionBanner(LoggingSetup::currentVersionFacts(buildNumbers()));
    // The expected banner comes from the same functions as the logged one, so its opening is also
    // compared with values fetched separately.
    EXPECT_TRUE(banner.starts_with("📱 app_version: " + UIHelper::appVersion().toStdString() +
                                   ", os_version: 26.0, device_model: " + Device::modelName() +
                                   "  current_build: "))
        << banner;
    EXPECT_TRUE(endsWith(lines[1], " [info] [Logger] " + banner)) << lines[1];
}
