/*
 * Converts points in time, held as seconds since 1970, to and from UTC text, and supplies the
 * current time. Output runs from format() through civilFromSeconds(), which computes the calendar
 * fields arithmetically without the C library's time zone functions; fromIso8601() parses with
 * readNumber() and expect() and goes back through daysFromCivil(). Date::now() asks a replaceable
 * clock first. That clock is shared by the whole process, guarded by one mutex, and swapped by
 * ScopedNow for as long as it lives.
 */
#include "ZerezozuCore/Date.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

namespace ZerezozuCore {
namespace {

std::mutex &clockMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<Date()> &clockOverride() {
    static std::function<Date()> clock;
    return clock;
}

// Days since 1970-01-01 of a proleptic Gregorian civil date (Howard Hinnant's algorithm).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years start in March here, which puts the leap day last; January and February belong to the
    // year before. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4
    // * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates towards zero; subtracting 399 makes it round down for negative
    // years, so yoe stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
    long long year;
    unsigned month, day, hour, minute, second;
};

Civil civilFromSeconds(long long secondsSince1970) {
    long long days = secondsSince1970 / 86400;
    long long rest = secondsSince1970 % 86400;
    // Times before 1970 leave a negative remainder. Second -1 becomes day -1 with rest 86399,
    // which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    // The corrections keep the last day of a leap year from counting as the next year. For the
    // last day of an era, doe 146096, it is (146096 - 100 + 4 - 1) / 365 = 399; without the final
    // term it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = static_cast<long long>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
    return {year,
            month,
            day,
            static_cast<unsigned>(rest / 3600),
            static_cast<unsigned>(rest % 3600 / 60),
            static_cast<unsigned>(rest % 60)};
}

// The pattern must take one long long and then five unsigned values, in the order of the arguments
// below. Rounding down rather than towards zero puts -0.5 in second -1, not in second 0.
std::string format(const Date &date, const char *pattern) {
    const auto seconds = static_cast<long long>(std::floor(date.timeIntervalSince1970()));
    const Civil c = civilFromSeconds(seconds);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buffer;
}

// Needs exactly the given number of digits; pos and out change only on success.
bool readNumber(std::string_view text, std::size_t &pos, std::size_t digits, unsigned &out) {
    if (pos + digits > text.size()) {
        return false;
    }
    unsigned value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    pos += digits;
    out = value;
    return true;
}

bool expect(std::string_view text, std::size_t &pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

Date Date::now() {
    {
        std::lock_guard lock(clockMutex());
        // The clock is called with the mutex held, so it must not call Date::now() or create a
        // ScopedNow itself: std::mutex is not recursive.
        if (clockOverride()) {
            return clockOverride()();
        }
    }
    const auto since1970 =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
    return fromTimeIntervalSince1970(since1970.count());
}

std::string Date::iso8601String() const {
    return format(*this, "%04lld-%02u-%02uT%02u:%02u:%02uZ");
}

std::string Date::iso8601StringWithFractionalSeconds() const {
    // Whole milliseconds as an integer, so that rounding carries into the seconds and the day.
    const long long milliseconds = std::llround(timeIntervalSince1970() * 1000.0);
    long long seconds = milliseconds / 1000;
    long long fraction = milliseconds % 1000;
    // Keeps the fraction within 0 to 999. For -0.25 the -250 milliseconds become second -1 and
    // fraction 750, written as 23:59:59.750.
    if (fraction < 0) {
        fraction += 1000;
        seconds -= 1;
    }
    std::string text = fromTimeIntervalSince1970(static_cast<double>(seconds)).iso8601String();
    char digits[8];
    std::snprintf(digits, sizeof digits, ".%03lld", fraction);
    text.insert(text.size() - 1, digits); // before the "Z"
    return text;
}

std::string Date::description() const {
    return format(*this, "%04lld-%02u-%02u %02u:%02u:%02u +0000");
}

std::optional<Date> Date::fromIso8601(std::string_view text) {
    std::size_t pos = 0;
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readNumber(text, pos, 4, year) || !expect(text, pos, '-') ||
        !readNumber(text, pos, 2, month) || !expect(text, pos, '-') ||
        !readNumber(text, pos, 2, day) || !expect(text, pos, 'T') ||
        !readNumber(text, pos, 2, hour) || !expect(text, pos, ':') ||
        !readNumber(text, pos, 2, minute) || !expect(text, pos, ':') ||
        !readNumber(text, pos, 2, second)) {
        return std::nullopt;
    }
    // Second 60 is accepted for leap seconds and runs over into the next minute: 23:59:60 gives
    // the same time as the following midnight.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    double fraction = 0;
    if (expect(text, pos, '.')) {
        double scale = 0.1;
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            fraction += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        // A dot needs at least one digit after it.
        if (pos == start) {
            return std::nullopt;
        }
    }
    long long offsetSeconds = 0;
    if (expect(text, pos, 'Z') || expect(text, pos, 'z')) {
        // UTC
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        unsigned offsetHours = 0, offsetMinutes = 0;
        if (!readNumber(text, pos, 2, offsetHours)) {
            return std::nullopt;
        }
        // The result is ignored because the colon is optional: +02:00 and +0200 mean the same.
        expect(text, pos, ':');
        if (!readNumber(text, pos, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59) {
            return std::nullopt;
        }
        offsetSeconds = sign * static_cast<long long>(offsetHours * 3600 + offsetMinutes * 60);
    } else {
        // A time without a zone is refused rather than taken as UTC or local time.
        return std::nullopt;
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    const long long days = daysFromCivil(year, month, day);
    // The offset is subtracted to reach UTC: 02:00:00+02:00 is midnight UTC.
    const long long seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    return fromTimeIntervalSince1970(static_cast<double>(seconds) + fraction);
}

std::string describe(const std::optional<Date> &date) {
    return date ? date->description() : "nil";
}

// Remembers the clock that was active, so overrides can be nested; they must end in reverse order
// to restore the right one. An empty function brings back the system clock for this scope.
ScopedNow::ScopedNow(std::function<Date()> clock) {
    std::lock_guard lock(clockMutex());
    m_previous = std::exchange(clockOverride(), std::move(clock));
}

ScopedNow::~ScopedNow() {
    std::lock_guard lock(clockMutex());
    clockOverride() = std::move(m_previous);
}

} // namespace ZerezozuCore
