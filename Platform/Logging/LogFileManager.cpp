/*
 * Keeps a folder of log files whose names carry their start time in UTC, to the millisecond. The
 * name is the only record of that time: it gives a file's start, its place in the order and
 * whether the file counts as a log at all. Creating a file lists the existing ones, picks a time
 * later than the newest, claims the name on disk and then deletes the files beyond the limit.
 * Files with other names are neither listed nor deleted.
 */
#include "Platform/Logging/LogFileManager.h"

#include "Platform/Defaults/PrivateFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace Platform::Logging {

namespace {

// Both have to stay string literals: nameFor passes their data() to snprintf, which reads up to a
// terminating null.
constexpr std::string_view namePrefix = "wheelwise-";
constexpr std::string_view nameSuffix = ".log";
// wheelwise-YYYYMMDD-HHMMSS-mmm.log
constexpr std::size_t nameLength = namePrefix.size() + 8 + 1 + 6 + 1 + 3 + nameSuffix.size();

using Milliseconds = std::chrono::sys_time<std::chrono::milliseconds>;

Milliseconds toMilliseconds(ZerezozuCore::Date date) {
    // Rounded down, since rounding to the nearest could put the start up to half a millisecond
    // after the given date, and FileLogger treats a start later than now as due to roll.
    const double milliseconds = std::floor(date.timeIntervalSince1970() * 1000.0);
    return Milliseconds(std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds)));
}

ZerezozuCore::Date toDate(Milliseconds time) {
    return ZerezozuCore::Date::fromTimeIntervalSince1970(
        static_cast<double>(time.time_since_epoch().count()) / 1000.0);
}

std::string nameFor(Milliseconds time) {
    using namespace std::chrono;
    // Flooring goes down for times before 1970 as well, so the time of day left over is not
    // negative. For example, 90123004 ms is one day plus 01:02:03.004 and gives
    // "wheelwise-19700102-010203-004.log".
    const auto day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    // Room for any year the types allow; the dates the logs see give exactly nameLength.
    char text[64];
    std::snprintf(text, sizeof text, "%s%04d%02u%02u-%02d%02d%02d-%03d%s", namePrefix.data(),
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()),
                  static_cast<int>(clock.subseconds().count()), nameSuffix.data());
    return text;
}

// The digits of `text` from `start`, `count` of them, as a number; none when one is not a digit.
std::optional<int> digits(std::string_view text, std::size_t start, std::size_t count) {
    int value = 0;
    // There is no bounds check here: the caller has to make sure that start + count lies within
    // the text, as timeOfName does by testing the length first. Signs and spaces are refused like
    // any other non-digit.
    for (std::size_t i = start; i < start + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<Milliseconds> timeOfName(std::string_view name) {
    using namespace std::chrono;
    // The exact length of 33 is what makes the fixed positions below valid: the date starts at 10,
    // the dashes stand at 18 and 25, and the milliseconds start at 26.
    if (name.size() != nameLength || !name.starts_with(namePrefix) || !name.ends_with(nameSuffix)) {
        return std::nullopt;
    }
    const std::size_t d = namePrefix.size();
    if (name[d + 8] != '-' || name[d + 15] != '-') {
        return std::nullopt;
    }
    const auto y = digits(name, d, 4);
    const auto mo = digits(name, d + 4, 2);
    const auto da = digits(name, d + 6, 2);
    const auto h = digits(name, d + 9, 2);
    const auto mi = digits(name, d + 11, 2);
    const auto s = digits(name, d + 13, 2);
    const auto ms = digits(name, d + 16, 3);
    if (!y || !mo || !da || !h || !mi || !s || !ms || *h > 23 || *mi > 59 || *s > 59) {
        return std::nullopt;
    }
    const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)),
                              day(static_cast<unsigned>(*da))};
    // Digits alone do not make a date: 20230231 gets this far and is refused here, where the
    // conversion below would turn it into 3 March.
    if (!date.ok()) {
        return std::nullopt;
    }
    return Milliseconds(sys_days(date)) + hours(*h) + minutes(*mi) + seconds(*s) +
           milliseconds(*ms);
}

} // namespace

LogFileManager::LogFileManager(std::filesystem::path directory)
    : m_directory(std::move(directory)) {}

std::size_t LogFileManager::maximumNumberOfLogFiles() const {
    return m_maximumNumberOfLogFiles.load(std::memory_order_relaxed);
}

// A new limit deletes nothing by itself; it is applied the next time a file is created.
void LogFileManager::setMaximumNumberOfLogFiles(std::size_t count) {
    m_maximumNumberOfLogFiles.store(count, std::memory_order_relaxed);
}

std::string LogFileManager::fileName(ZerezozuCore::Date start) {
    return nameFor(toMilliseconds(start));
}

std::optional<ZerezozuCore::Date> LogFileManager::startDate(const std::filesystem::path &file) {
    const auto time = timeOfName(file.filename().string());
    if (!time) {
        return std::nullopt;
    }
    return toDate(*time);
}

std::vector<std::filesystem::path> LogFileManager::sortedLogFilePaths() const {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing: the loop ends
    // and the paths found so far, perhaps none, are returned.
    for (std::filesystem::directory_iterator it(m_directory, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        // Folders are left out even when their name fits, and so is an entry whose type cannot be
        // read.
        if (it->is_regular_file(typeError) && timeOfName(it->path().filename().string())) {
            paths.push_back(it->path());
        }
    }
    // The names have one fixed width, so the greater name is the newer file.
    std::sort(paths.begin(), paths.end(), [](const auto &a, const auto &b) {
        return a.filename().string() > b.filename().string();
    });
    return paths;
}

std::optional<std::filesystem::path> LogFileManager::createNewLogFile(ZerezozuCore::Date start,
                                                                      std::error_code &error) {
    error = PrivateFiles::createFolders(m_directory);
    if (error) {
        return std::nullopt;
    }
    Milliseconds time = toMilliseconds(start);
    const auto existing = sortedLogFilePaths();
    // The new file has to sort before all others, because FileLogger takes the first path as the
    // one to go on with. If the clock went back, or two files start in the same millisecond, the
    // time moves just past the newest: with a newest of 500 ms and a start at 200 ms of the same
    // second, the name gets 501.
    if (!existing.empty()) {
        if (const auto newest = timeOfName(existing.front().filename().string());
            newest && *newest >= time) {
            time = *newest + std::chrono::milliseconds(1);
        }
    }
    // A name can still be taken, by another process since the listing or by a folder the listing
    // leaves out. Each further attempt moves on by one millisecond; any failure other than an
    // existing name ends the search at once.
    for (int attempt = 0; attempt < 100; ++attempt, time += std::chrono::milliseconds(1)) {
        const std::filesystem::path path = m_directory / nameFor(time);
        // Created here, exclusively and private to the user, so no other file is appended to.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            error = std::error_code(errno, std::generic_category());
            return std::nullopt;
        }
        ::close(fd);
        // Runs only once the new file exists, so a failed creation costs no old log.
        deleteOldLogFiles(path);
        error.clear();
        return path;
    }
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

void LogFileManager::deleteOldLogFiles(const std::filesystem::path &keep) const {
    const std::size_t maximum = maximumNumberOfLogFiles();
    // Zero means no limit; returning here also keeps maximum - 1 below from wrapping around.
    if (maximum == 0) {
        return;
    }
    // The new file always stays; the newest of the others fill the remaining places.
    std::size_t othersKept = 0;
    for (const auto &path : sortedLogFilePaths()) {
        if (path == keep) {
            continue;
        }
        // With a maximum of 3, the two newest others stay and the older ones are removed. This
        // relies on the paths coming newest first.
        if (othersKept < maximum - 1) {
            othersKept += 1;
            continue;
        }
        std::error_code ignored;
        // A file that cannot be removed is passed over; it is listed again, and tried again, at
        // the next creation.
        std::filesystem::remove(path, ignored);
    }
}

} // namespace Platform::Logging
