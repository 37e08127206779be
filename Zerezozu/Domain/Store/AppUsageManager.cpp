#include "Zerezozu/Domain/Store/AppUsageManager.h"

#include "Platform/PlatformInfo/PlatformInfo.h"

#include <charconv>
#include <limits>

using ZerezozuCore::Date;

AppUsageManager::AppUsageManager()
    : AppUsageManager(Platform::UserDefaults::standard(),
                      [] { return std::optional(Platform::PlatformInfo::buildNumber()); }) {}

AppUsageManager::AppUsageManager(Platform::UserDefaults userDefaults,
                                 BuildNumberProvider buildNumber)
    : lastAppBuild("com.larkfen.zerezozu.userguide.lastappbuild", 0, userDefaults)
    , currentAppBuild("com.larkfen.zerezozu.userguide.currentappbuild", 0, userDefaults)
    , launchCount("com.larkfen.zerezozu.usage.launch_count", 0, userDefaults)
    , firstLaunchTime("com.larkfen.zerezozu.usage.first_launch_time", std::nullopt, userDefaults)
    , lastLaunchTime("com.larkfen.zerezozu.usage.last_launch_time", std::nullopt, userDefaults)
    , reviewRequestCount("com.larkfen.zerezozu.usage.rate_in_app_count", 0, userDefaults)
    , lastReviewRequestBuild("com.larkfen.zerezozu.usage.last_review_build", 0, userDefaults)
    , lastReviewRequestDate("com.larkfen.zerezozu.usage.last_review_date", std::nullopt,
                            userDefaults)
    , wheelSpinCount("com.larkfen.zerezozu.usage.spin_count", 0, userDefaults)
    , fingerRouletteCount("com.larkfen.zerezozu.usage.finger_roulette_count", 0, userDefaults)
    , numberGenerateCount("com.larkfen.zerezozu.usage.number_generate_count", 0, userDefaults)
    , coinFlipCount("com.larkfen.zerezozu.usage.coin_flip_count", 0, userDefaults)
    , m_buildNumber(std::move(buildNumber)) {}

AppUsageManager &AppUsageManager::shared() {
    static AppUsageManager instance;
    return instance;
}

void AppUsageManager::recordLaunch() {
    if (!firstLaunchTime.get()) {
        firstLaunchTime.set(Date::now());
    }
    lastLaunchTime.set(Date::now());
    increment(launchCount);
    // What the previous launch stored as current; 0 on the very first launch.
    lastAppBuild.set(currentAppBuild.get());
    const std::optional<std::string> text = m_buildNumber ? m_buildNumber() : std::nullopt;
    if (const std::optional<std::int64_t> build = text ? parseBuildNumber(*text) : std::nullopt) {
        currentAppBuild.set(*build);
    }
}

void AppUsageManager::recordReviewRequest() {
    increment(reviewRequestCount);
    lastReviewRequestBuild.set(currentAppBuild.get());
    lastReviewRequestDate.set(Date::now());
}

std::optional<std::int64_t> AppUsageManager::parseBuildNumber(const std::string &text) {
    const char *begin = text.data();
    const char *const end = text.data() + text.size();
    // from_chars takes a "-" but not a "+"; either sign must be followed by digits.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

void AppUsageManager::increment(const Storage<std::int64_t> &counter) {
    const std::int64_t value = counter.get();
    counter.set(value == std::numeric_limits<std::int64_t>::max() ? value : value + 1);
}
