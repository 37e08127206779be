#include "ZerezozuCore/DateText.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <unicode/timezone.h>

using ZerezozuCore::abbreviatedDateShortTime;
using ZerezozuCore::Locale;

namespace {

// 2026-12-16T15:04:00Z.
constexpr double kInstant = 1797433440.0;

// Pins the time zone the formatter reads for the test's length.
class UtcZone {
public:
    UtcZone()
        : m_saved(icu::TimeZone::createDefault()) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Etc/UTC"));
    }
    ~UtcZone() { icu::TimeZone::adoptDefault(m_saved); }

private:
    icu::TimeZone *m_saved;
};

} // namespace

TEST(DateTextTest, WritesTheAbbreviatedDateAndShortTimeAsEachLocaleDoes) {
    const UtcZone utc;
    struct Case {
        const char *locale;
        const char *expected;
    };
    for (const Case &testCase : {
             Case{"en_US", "Dec 16, 2026 at 3:04\u202fPM"},
             // A locale without an "at" form of its own takes its parent's.
             Case{"en_GB", "16 Dec 2026 at 15:04"},
             Case{"zh_CN", "2026年12月16日 15:04"},
             Case{"zh-Hans-CN", "2026年12月16日 15:04"},
             Case{"de_DE.UTF-8", "16.12.2026 um 15:04"},
         }) {
        SCOPED_TRACE(testCase.locale);
        EXPECT_EQ(abbreviatedDateShortTime(kInstant, Locale(testCase.locale)), testCase.expected);
    }
}
