#pragma once

#include "Platform/Logging/AbstractLogger.h"
#include "Platform/Logging/LogFileManager.h"
#include "ZerezozuCore/Date.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Platform::Logging {

// Writes lines to a file of its folder, one line each with the local time in front, and starts a
// new file once the current one is older than the rolling frequency or larger than the size
// limit. The next line after a launch goes on in the newest file while that one is still young
// enough. Which files are kept is up to its log-file manager.
class FileLogger final : public AbstractLogger {
public:
    using Clock = std::function<ZerezozuCore::Date()>;

    static constexpr double defaultRollingFrequency = 24 * 60 * 60;
    static constexpr std::uint64_t defaultMaximumFileSize = 1024 * 1024;

    // A logger over the app's logs folder ($WHEELWISE_HOME/Library/Logs), on the system clock.
    FileLogger();
    // A logger over `directory`; the clock tells when a file is due to roll (the system clock
    // when empty).
    explicit FileLogger(std::filesystem::path directory, Clock clock = {});
    ~FileLogger() override;

    // Seconds after its start at which a file is rolled; 0 or less: never by age. Any thread.
    double rollingFrequency() const;
    void setRollingFrequency(double seconds);

    // Bytes after which a file is rolled; 0: no limit. Any thread.
    std::uint64_t maximumFileSize() const;
    void setMaximumFileSize(std::uint64_t bytes);

    LogFileManager &logFileManager() { return m_manager; }
    const LogFileManager &logFileManager() const { return m_manager; }

    // The file the next line goes to, once one has been opened.
    std::optional<std::filesystem::path> currentLogFilePath() const;

    void logMessage(const LogMessage &message) override;
    void flush() override;

private:
    struct Output;

    // Opens the file for a line logged at `now`: the current one while it is young and small
    // enough, else a new one. False when no file could be opened.
    bool prepareFile(ZerezozuCore::Date now);
    bool openNewFile(ZerezozuCore::Date now);
    bool isDue(ZerezozuCore::Date start, ZerezozuCore::Date now) const;

    LogFileManager m_manager;
    Clock m_clock;
    std::atomic<double> m_rollingFrequency{defaultRollingFrequency};
    std::atomic<std::uint64_t> m_maximumFileSize{defaultMaximumFileSize};

    mutable std::mutex m_mutex;
    std::unique_ptr<Output> m_output;
    bool m_triedReuse = false;
};

} // namespace Platform::Logging
