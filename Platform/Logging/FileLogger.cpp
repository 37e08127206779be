#include "Platform/Logging/FileLogger.h"

#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Logging/SpdlogMessage.h"

#include <spdlog/details/file_helper.h>
#include <spdlog/pattern_formatter.h>

namespace Platform::Logging {

struct FileLogger::Output {
    Output()
        : formatter("%Y-%m-%d %H:%M:%S.%e %z %v", spdlog::pattern_time_type::local, "\n") {}

    spdlog::details::file_helper file;
    spdlog::pattern_formatter formatter;
    std::optional<std::filesystem::path> path;
    ZerezozuCore::Date started;
};

FileLogger::FileLogger()
    : FileLogger(StorageLocations::logsFolder()) {}

FileLogger::FileLogger(std::filesystem::path directory, Clock clock)
    : m_manager(std::move(directory))
    , m_clock(clock ? std::move(clock) : Clock(&ZerezozuCore::Date::now))
    , m_output(std::make_unique<Output>()) {}

FileLogger::~FileLogger() = default;

double FileLogger::rollingFrequency() const {
    return m_rollingFrequency.load(std::memory_order_relaxed);
}

void FileLogger::setRollingFrequency(double seconds) {
    m_rollingFrequency.store(seconds, std::memory_order_relaxed);
}

std::uint64_t FileLogger::maximumFileSize() const {
    return m_maximumFileSize.load(std::memory_order_relaxed);
}

void FileLogger::setMaximumFileSize(std::uint64_t bytes) {
    m_maximumFileSize.store(bytes, std::memory_order_relaxed);
}

std::optional<std::filesystem::path> FileLogger::currentLogFilePath() const {
    const std::lock_guard lock(m_mutex);
    return m_output->path;
}

bool FileLogger::isDue(ZerezozuCore::Date start, ZerezozuCore::Date now) const {
    const double frequency = rollingFrequency();
    if (frequency <= 0) {
        return false;
    }
    const double age = now.timeIntervalSince(start);
    // A file that seems to start in the future (the clock went back) is not continued either.
    return age >= frequency || age < 0;
}

bool FileLogger::openNewFile(ZerezozuCore::Date now) {
    m_output->file.close();
    m_output->path.reset();
    std::error_code error;
    const auto path = m_manager.createNewLogFile(now, error);
    if (!path) {
        return false;
    }
    m_output->file.open(path->string());
    m_output->path = path;
    m_output->started = now;
    return true;
}

bool FileLogger::prepareFile(ZerezozuCore::Date now) {
    const std::uint64_t sizeLimit = maximumFileSize();
    if (m_output->path) {
        const bool tooLarge = sizeLimit > 0 && m_output->file.size() >= sizeLimit;
        if (!tooLarge && !isDue(m_output->started, now)) {
            return true;
        }
        return openNewFile(now);
    }
    if (!m_triedReuse) {
        // The first line of a process goes on in the newest file while it is young enough.
        m_triedReuse = true;
        const auto files = m_manager.sortedLogFilePaths();
        if (!files.empty()) {
            const auto start = LogFileManager::startDate(files.front());
            std::error_code error;
            const auto size = std::filesystem::file_size(files.front(), error);
            if (start && !error && !isDue(*start, now) && (sizeLimit == 0 || size < sizeLimit)) {
                m_output->file.open(files.front().string());
                m_output->path = files.front();
                m_output->started = *start;
                return true;
            }
        }
    }
    return openNewFile(now);
}

void FileLogger::logMessage(const LogMessage &message) {
    const std::lock_guard lock(m_mutex);
    try {
        if (!prepareFile(m_clock())) {
            return; // no file to write to: the line is dropped, the next one tries again
        }
        spdlog::memory_buf_t buffer;
        m_output->formatter.format(toSpdlogMessage(message), buffer);
        m_output->file.write(buffer);
        // Every line reaches the file at once; the worker thread pays for it, not the caller.
        m_output->file.flush();
    } catch (...) {
        // A file that cannot be written loses its line; the next line starts a new file.
        m_output->file.close();
        m_output->path.reset();
    }
}

void FileLogger::flush() {
    const std::lock_guard lock(m_mutex);
    try {
        if (m_output->path) {
            m_output->file.flush();
        }
    } catch (...) {
    }
}

} // namespace Platform::Logging
