#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Store/AppUsageManager.h"
#include "ZerezozuCore/Date.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using GrowthTestSupport::RecordedLog;
using Platform::DefaultsValue;
using Platform::UserDefaults;
using ZerezozuCore::Date;
using ZerezozuCore::ScopedNow;

namespace {

class AppUsageManagerTest : public ::testing::Test {
protected:
    AppUsageManager makeManager() {
        return AppUsageManager(UserDefaults::standard(), [this] { return bundleVersion; });
    }

    std::optional<std::string> storedText(std::string_view key) const {
        const std::optional<DefaultsValue::Bytes> bytes = UserDefaults::standard().data(key);
        return bytes ? std::optional(std::string(bytes->begin(), bytes->end())) : std::nullopt;
    }

    TemporaryHome home;
    std::optional<std::string> bundleVersion = "57";
    Date now = Date::fromTimeIntervalSinceReferenceDate(736'257'600);
    ScopedNow clock{[this] { return now; }};
};

} // namespace

// One installation launched again and again, across updates and odd bundle versions.
TEST_F(AppUsageManagerTest, RecordLaunchKeepsTheBuildsAndCountsAcrossLaunches) {
    struct Launch {
        std::optional<std::string> bundleVersion;
        std::int64_t lastBuild;
        std::int64_t currentBuild;
    };
    const Launch launches[] = {
        {"57", 0, 57},          // fresh install
        {"57", 57, 57},         // the same build again
        {"58", 57, 58},         // the first launch after an update shows the previous build
        {"58", 58, 58},         // ... and only the first
        {"58.1", 58, 58},       // a dotted version does not parse: the stored build stays
        {"+59", 58, 59},        // a leading plus is allowed
        {"", 59, 59},           // empty
        {std::nullopt, 59, 59}, // no entry at all
        {"60 ", 59, 59},        // trailing text
        {"9223372036854775808", 59, 59}, // beyond 64 bits
        {"-2", 59, -2},                  // a sign is allowed either way
        {"9223372036854775807", -2, 9223372036854775807},
    };
    const Date firstLaunch = now;
    std::int64_t count = 0;
    for (const Launch &launch : launches) {
        SCOPED_TRACE(launch.bundleVersion.value_or("(none)"));
        bundleVersion = launch.bundleVersion;
        AppUsageManager usage = makeManager(); // a new process each time

        usage.recordLaunch();
        ++count;

        EXPECT_EQ(usage.lastAppBuild.get(), launch.lastBuild);
        EXPECT_EQ(usage.currentAppBuild.get(), launch.currentBuild);
        EXPECT_EQ(usage.launchCount.get(), count);
        EXPECT_EQ(usage.firstLaunchTime.get(), firstLaunch);
        EXPECT_EQ(usage.lastLaunchTime.get(), now);
        now = now.addingTimeInterval(3600);
    }
}

TEST_F(AppUsageManagerTest, FiguresAreStoredUnderTheirKeysAsJsonData) {
    AppUsageManager usage = makeManager();
    usage.recordLaunch();
    usage.recordLaunch();
    usage.recordReviewRequest();
    AppUsageManager::increment(usage.coinFlipCount);

    EXPECT_EQ(storedText("com.larkfen.zerezozu.userguide.lastappbuild"), "57");
    EXPECT_EQ(storedText("com.larkfen.zerezozu.userguide.currentappbuild"), "57");
    EXPECT_EQ(storedText("com.larkfen.zerezozu.usage.launch_count"), "2");
    EXPECT_EQ(storedText("com.larkfen.zerezozu.usage.first_launch_time"), "736257600");
    EXPECT_EQ(storedText("com.larkfen.zerezozu.usage.last_launch_time"), "736257600");
    EXPECT_EQ(storedText("com.larkfen.zerezozu.usage.rate_in_app_count"), "1");
    EXPECT_EQ(storedText("com.larkfen.zerezozu.usage.last_review_build"), "57");
    EXPECT_EQ(storedText("com.larkfen.zerezozu.usage.last_review_date"), "736257600");
    EXPECT_EQ(storedText("com.larkfen.zerezozu.usage.coin_flip_count"), "1");
    EXPECT_EQ(storedText("com.larkfen.zerezozu.usage.spin_count"), std::nullopt)
        << "nothing is written before it is used";

    // The three other tool counters read their own keys.
    const UserDefaults defaults = UserDefaults::standard();
    UserDefaults writer = defaults;
    const auto bytes = [](std::string_view text) {
        return DefaultsValue(DefaultsValue::Bytes(text.begin(), text.end()));
    };
    writer.set("com.larkfen.zerezozu.usage.spin_count", bytes("4"));
    writer.set("com.larkfen.zerezozu.usage.finger_roulette_count", bytes("5"));
    writer.set("com.larkfen.zerezozu.usage.number_generate_count", bytes("6"));
    EXPECT_EQ(usage.wheelSpinCount.get(), 4);
    EXPECT_EQ(usage.fingerRouletteCount.get(), 5);
    EXPECT_EQ(usage.numberGenerateCount.get(), 6);
}

TEST_F(AppUsageManagerTest, RecordReviewRequestCountsAndNotesTheBuildAndTheMoment) {
    bundleVersion = "58";
    AppUsageManager usage = makeManager();
    usage.recordLaunch();
    now = now.addingTimeInterval(90);

    usage.recordReviewRequest();

    EXPECT_EQ(usage.reviewRequestCount.get(), 1);
    EXPECT_EQ(usage.lastReviewRequestBuild.get(), 58);
    EXPECT_EQ(usage.lastReviewRequestDate.get(), now);
}

TEST_F(AppUsageManagerTest, AnUndecodableLaunchCountStartsAgainFromOne) {
    const RecordedLog log;
    UserDefaults defaults = UserDefaults::standard();
    const std::string_view garbage = "\"three\"";
    defaults.set("com.larkfen.zerezozu.usage.launch_count",
                 DefaultsValue(DefaultsValue::Bytes(garbage.begin(), garbage.end())));

    makeManager().recordLaunch();

    EXPECT_EQ(storedText("com.larkfen.zerezozu.usage.launch_count"), "1");
    EXPECT_EQ(log.linesContaining("storage_decode_failed").size(), 1U);
}

TEST(AppUsageManagerBuildNumber, ParsesOnlyWholeDecimalIntegers) {
    struct Case {
        const char *text;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"58", 58},
        {"+58", 58},
        {"-58", -58},
        {"007", 7},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"1.2", std::nullopt},
        {" 5", std::nullopt},
        {"5a", std::nullopt},
        {"-9223372036854775809", std::nullopt},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(AppUsageManager::parseBuildNumber(testCase.text), testCase.expected)
            << '"' << testCase.text << '"';
    }
}

TEST_F(AppUsageManagerTest, ACounterAtTheLargestValueStaysThere) {
    AppUsageManager usage = makeManager();
    usage.wheelSpinCount.set(std::numeric_limits<std::int64_t>::max());
    AppUsageManager::increment(usage.wheelSpinCount);
    EXPECT_EQ(usage.wheelSpinCount.get(), std::numeric_limits<std::int64_t>::max());
}
