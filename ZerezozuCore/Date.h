#pragma once

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ZerezozuCore {

// A point in time, kept as seconds since 2001-01-01T00:00:00Z (the reference date). Stored
// files carry exactly this number, so keeping it as the one field makes decoding and encoding
// a date lossless.
class Date {
public:
    constexpr Date() = default;

    static constexpr Date fromTimeIntervalSinceReferenceDate(double seconds) {
        return Date(seconds);
    }
    static constexpr Date fromTimeIntervalSince1970(double seconds) {
        return Date(seconds - referenceDateSince1970);
    }

    // The current instant from the process clock (replaceable in tests, see ScopedNow).
    static Date now();

    // A date earlier than every real date (the first day of year 1 in the Julian calendar).
    static constexpr Date distantPast() { return Date(-63114076800.0); }
    // A date later than every real date: 4001-01-01T00:00:00Z.
    static constexpr Date distantFuture() { return Date(63113904000.0); }

    constexpr double timeIntervalSinceReferenceDate() const { return m_seconds; }
    constexpr double timeIntervalSince1970() const { return m_seconds + referenceDateSince1970; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(m_seconds + seconds); }
    constexpr double timeIntervalSince(const Date &other) const {
        return m_seconds - other.m_seconds;
    }

    // Internet date-time text in UTC without fractional seconds: 2024-05-01T12:30:00Z.
    std::string iso8601String() const;
    // The same with milliseconds: 2024-05-01T12:30:00.250Z. The date is rounded to the nearest
    // millisecond, so a date read from such a text writes the same text again.
    std::string iso8601StringWithFractionalSeconds() const;
    // Reads internet date-time text: optional fractional seconds, "Z" or an offset with or
    // without a colon (+02:00, -0200). Anything else, a date without a time say, gives none.
    static std::optional<Date> fromIso8601(std::string_view text);

    // "2024-05-01 12:30:00 +0000", the form log lines use.
    std::string description() const;

    constexpr auto operator<=>(const Date &) const = default;

    static constexpr double referenceDateSince1970 = 978307200.0;

private:
    explicit constexpr Date(double seconds)
        : m_seconds(seconds) {}

    double m_seconds = 0;
};

// The debug form of an optional date in log lines: the date's description, or "nil".
std::string describe(const std::optional<Date> &date);

// Replaces the clock behind Date::now() for as long as it lives (tests, and the reducer's
// injected clock). Not meant to be nested across threads.
class ScopedNow {
public:
    explicit ScopedNow(std::function<Date()> clock);
    ~ScopedNow();
    ScopedNow(const ScopedNow &) = delete;
    ScopedNow &operator=(const ScopedNow &) = delete;

private:
    std::function<Date()> m_previous;
};

} // namespace ZerezozuCore
