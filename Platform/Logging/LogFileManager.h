#pragma once

#include "ZerezozuCore/Date.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace Platform::Logging {

// The log files of one folder: their names, their order and how many are kept. A file is named
// for the moment it was started, in UTC to the millisecond (wheelwise-20240501-123000-123.log),
// so sorting the names sorts the files by age. Files of other names in the folder are never
// listed nor deleted.
class LogFileManager {
public:
    static constexpr std::size_t defaultMaximumNumberOfLogFiles = 5;

    explicit LogFileManager(std::filesystem::path directory);

    const std::filesystem::path &logsDirectory() const { return m_directory; }

    // How many files are kept when a new one is started; 0 keeps every file. Any thread.
    std::size_t maximumNumberOfLogFiles() const;
    void setMaximumNumberOfLogFiles(std::size_t count);

    // The paths of the log files, newest first. Any thread.
    std::vector<std::filesystem::path> sortedLogFilePaths() const;

    // Creates an empty file for a log started at `start` and deletes the oldest files beyond
    // the maximum. A file is never named earlier than the newest one, so the order of the names
    // stays the order in which the files were started even when the clock goes back.
    std::optional<std::filesystem::path> createNewLogFile(ZerezozuCore::Date start,
                                                          std::error_code &error);

    static std::string fileName(ZerezozuCore::Date start);
    // The start time in a log file's name, or none for a name of another form.
    static std::optional<ZerezozuCore::Date> startDate(const std::filesystem::path &file);

private:
    void deleteOldLogFiles(const std::filesystem::path &keep) const;

    std::filesystem::path m_directory;
    std::atomic<std::size_t> m_maximumNumberOfLogFiles{defaultMaximumNumberOfLogFiles};
};

} // namespace Platform::Logging
