#include "ZerezozuCore/DateText.h"

#include <memory>
#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>

namespace ZerezozuCore {

namespace {

struct BundleCloser {
    void operator()(UResourceBundle *bundle) const { ures_close(bundle); }
};
using Bundle = std::unique_ptr<UResourceBundle, BundleCloser>;

// The locale's own pattern that puts a date and a time of day together as "a date at a time"
// ("{1} 'at' {0}" in English, "{1} 'um' {0}" in German), from the locale or the nearest of its
// parents that has one; empty when none has (Chinese, for one, just sets them side by side).
icu::UnicodeString atTimePattern(const std::string &localeID) {
    std::string id = localeID;
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        const Bundle locale(ures_open(nullptr, id.c_str(), &status));
        const Bundle calendar(ures_getByKey(locale.get(), "calendar", nullptr, &status));
        const Bundle gregorian(ures_getByKey(calendar.get(), "gregorian", nullptr, &status));
        const Bundle patterns(
            ures_getByKey(gregorian.get(), "DateTimePatterns%atTime", nullptr, &status));
        // Full, long, medium, short: the long one is the "at" form wherever a locale has one.
        int32_t length = 0;
        const UChar *pattern = ures_getStringByIndex(patterns.get(), 1, &length, &status);
        if (U_SUCCESS(status) && pattern != nullptr) {
            return {pattern, length};
        }
        if (id.empty() || id == "root") {
            return {};
        }
        char parent[ULOC_FULLNAME_CAPACITY] = {};
        UErrorCode parentStatus = U_ZERO_ERROR;
        uloc_getParent(id.c_str(), parent, ULOC_FULLNAME_CAPACITY, &parentStatus);
        if (U_FAILURE(parentStatus)) {
            return {};
        }
        id = parent;
    }
}

icu::UnicodeString patternOf(const icu::DateFormat *format) {
    icu::UnicodeString pattern;
    if (const auto *simple = dynamic_cast<const icu::SimpleDateFormat *>(format)) {
        simple->toPattern(pattern);
    }
    return pattern;
}

} // namespace

std::string abbreviatedDateShortTime(double secondsSince1970, const Locale &locale) {
    const icu::Locale icuLocale(locale.canonicalIdentifier().c_str());
    const UDate instant = secondsSince1970 * 1000.0;

    std::unique_ptr<icu::DateFormat> format;
    const icu::UnicodeString glue = atTimePattern(locale.canonicalIdentifier());
    if (!glue.isEmpty()) {
        const std::unique_ptr<icu::DateFormat> date(
            icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, icuLocale));
        const std::unique_ptr<icu::DateFormat> time(
            icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icuLocale));
        const icu::UnicodeString datePattern = patternOf(date.get());
        const icu::UnicodeString timePattern = patternOf(time.get());
        if (!datePattern.isEmpty() && !timePattern.isEmpty()) {
            icu::UnicodeString pattern = glue;
            pattern.findAndReplace(u"{1}", datePattern);
            pattern.findAndReplace(u"{0}", timePattern);
            UErrorCode status = U_ZERO_ERROR;
            auto joined = std::make_unique<icu::SimpleDateFormat>(pattern, icuLocale, status);
            if (U_SUCCESS(status)) {
                format = std::move(joined);
            }
        }
    }
    if (!format) {
        format.reset(icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium,
                                                             icu::DateFormat::kShort, icuLocale));
    }
    if (!format) {
        return {};
    }
    icu::UnicodeString text;
    format->format(instant, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

} // namespace ZerezozuCore
