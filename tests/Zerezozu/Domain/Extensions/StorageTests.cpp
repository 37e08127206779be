/*
 * Checks Storage<T>, which keeps one value as JSON bytes under a key of UserDefaults and gives a
 * default when nothing usable is there. The tests look at it from both sides: they write raw bytes
 * with data() and read through a wrapper, or assign through a wrapper and read the raw bytes with
 * storedText(). The fixture supplies a temporary home, a log recorder and the defaults, and
 * failures are recognised by their log lines. The wrappers share one key.
 */
#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/WheelSettings.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

using GrowthTestSupport::RecordedLog;
using Platform::DefaultsValue;
using Platform::UserDefaults;
using ZerezozuCore::Date;

namespace {

constexpr const char *key = "com.larkfen.zerezozu.test.value";
constexpr std::string_view decodeFailure = "[error] 💣 [UserDefaults+Utils] storage_decode_failed";

DefaultsValue data(std::string_view text) {
    return DefaultsValue(DefaultsValue::Bytes(text.begin(), text.end()));
}

// Reads the bytes without Storage, so a fault in its encoding cannot be hidden by a matching one
// in its decoding.
std::optional<std::string> storedText(const UserDefaults &defaults) {
    const std::optional<DefaultsValue::Bytes> bytes = defaults.data(key);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

class StorageTest : public ::testing::Test {
protected:
    // Comes first, so WHEELWISE_HOME names a fresh folder before UserDefaults::standard() is
    // called, and the folder outlives the defaults object.
    TemporaryHome home;
    RecordedLog log;
    UserDefaults defaults = UserDefaults::standard();
};

} // namespace

// What a read gives for each thing that may be under the key, and whether it is logged.
TEST_F(StorageTest, ReadingFallsBackToTheDefaultWheneverNothingUsableIsStored) {
    struct Case {
        const char *name;
        std::optional<DefaultsValue> stored;
        std::int64_t expected;
        bool logged;
    };
    // The default 7 appears in none of the stored values, so a fallback cannot pass for a read.
    // Values stored as something other than data fall back silently; data which does not decode to
    // the wanted type falls back and logs one line.
    const Case cases[] = {
        {"never written", std::nullopt, 7, false},
        {"a plain integer written by other code", DefaultsValue(41), 7, false},
        {"a plain string", DefaultsValue("41"), 7, false},
        {"data of a JSON integer", data("41"), 41, false},
        {"data of a negative integer", data("-3"), -3, false},
        {"data that is not JSON", data("forty-one"), 7, true},
        {"data of a JSON string", data("\"41\""), 7, true},
        {"data of a fraction", data("4.5"), 7, true},
        {"data of null for a value that is not optional", data("null"), 7, true},
        {"empty data", data(""), 7, true},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A recorder for each case, so the counts below start at zero.
        const RecordedLog caseLog;
        if (testCase.stored) {
            ASSERT_TRUE(defaults.set(key, *testCase.stored));
        } else {
            defaults.remove(key);
        }
        const Storage<std::int64_t> storage(key, 7);
        EXPECT_EQ(storage.get(), testCase.expected);
        const auto failures = caseLog.linesContaining("storage_decode_failed");
        EXPECT_EQ(failures.size(), testCase.logged ? 1U : 0U);
        for (const std::string &line : failures) {
            // rfind from position 0 matches at the start or not at all, so this tests the prefix.
            EXPECT_EQ(line.rfind(decodeFailure, 0), 0U) << line;
            EXPECT_NE(line.find(" error: DecodingError ("), std::string::npos) << line;
        }
    }
}

TEST_F(StorageTest, UndecodableDataStaysAndIsLoggedOnEveryReadUntilAValueIsAssigned) {
    defaults.set(key, data("{broken"));
    const Storage<std::int64_t> storage(key, 0);

    EXPECT_EQ(storage.get(), 0);
    EXPECT_EQ(storage.get(), 0);
    EXPECT_EQ(storedText(defaults), "{broken");
    EXPECT_EQ(log.linesContaining("storage_decode_failed").size(), 2U);

    storage.set(5);
    EXPECT_EQ(storage.get(), 5);
    EXPECT_EQ(log.linesContaining("storage_decode_failed").size(), 2U);
}

TEST_F(StorageTest, AnAbsentOptionalIsStoredAsNullAndReadBackAsAbsentNotAsTheDefault) {
    // The default is a real date, so an absent value read back can be told from a fallback.
    const Date fallback = Date::fromTimeIntervalSinceReferenceDate(1000);
    const Storage<std::optional<Date>> storage(key, fallback);
    EXPECT_EQ(storage.get(), fallback) << "nothing stored yet";

    storage.set(std::nullopt);
    EXPECT_EQ(storedText(defaults), "null");
    EXPECT_EQ(storage.get(), std::nullopt);

    storage.set(Date::fromTimeIntervalSinceReferenceDate(736'257'600.5));
    EXPECT_EQ(storedText(defaults), "736257600.5") << "seconds since 2001-01-01";
    EXPECT_EQ(storage.get(), Date::fromTimeIntervalSinceReferenceDate(736'257'600.5));
    EXPECT_TRUE(log.linesContaining("storage_").empty());
}

TEST_F(StorageTest, ValuesAreStoredAsTheirCompactJsonAndReadBackUnchanged) {
    const Storage<bool> flag(key, false);
    flag.set(true);
    EXPECT_EQ(storedText(defaults), "true");
    EXPECT_TRUE(flag.get());

    const Storage<QString> text(key, QString());
    text.set(QStringLiteral("Grüße \"quoted\""));
    EXPECT_EQ(storedText(defaults), "\"Grüße \\\"quoted\\\"\"");
    EXPECT_EQ(text.get(), QStringLiteral("Grüße \"quoted\""));

    const Storage<qint64> qtNumber(key, 0);
    // The lowest value is the hard one: its digits without the sign, 9223372036854775808, are one
    // more than the type's maximum.
    qtNumber.set(std::numeric_limits<qint64>::min());
    EXPECT_EQ(storedText(defaults), "-9223372036854775808");
    EXPECT_EQ(qtNumber.get(), std::numeric_limits<qint64>::min());

    const ZerezozuCore::WheelSettings settings(false, true, false, 2.5, true, false, "pastel");
    const Storage<std::optional<ZerezozuCore::WheelSettings>> record(key, std::nullopt);
    record.set(settings);
    const std::optional<std::string> stored = storedText(defaults);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, ZerezozuCore::JsonEncoder().encode(settings)) << "no pretty printing";
    EXPECT_EQ(record.get(), settings);
}

TEST_F(StorageTest, TwoWrappersOverOneKeyShareTheValue) {
    const Storage<std::int64_t> counter(key, 0);
    const Storage<std::int64_t> sameKey(key, 99);
    // Written after both wrappers were made, so a value cached at construction would show: the sum
    // must be 41 + 1, and the default 99 must not appear.
    defaults.set(key, data("41"));

    counter.set(counter.get() + 1);

    EXPECT_EQ(sameKey.get(), 42);
    EXPECT_EQ(storedText(defaults), "42");
}

TEST_F(StorageTest, AValueThatCannotBeEncodedIsLoggedAndTheOldValueStays) {
    const Storage<double> storage(key, 0);
    storage.set(1.5);

    // JSON has no form for NaN, so encoding fails before the stored 1.5 is replaced.
    storage.set(std::nan(""));

    EXPECT_EQ(storedText(defaults), "1.5");
    const auto failures = log.linesContaining("storage_encode_failed");
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures.front().rfind("[error] 💣 [UserDefaults+Utils] storage_encode_failed", 0),
              0U);
}

TEST_F(StorageTest, UpdateTellsAPropertySetterWhetherTheValueChanged) {
    // update() compares with what get() gave before the write: 3 against the default 3 is no
    // change, 4 against 3 is one, and 4 against 4 is none.
    const Storage<qint64> storage(key, 3);
    EXPECT_FALSE(storage.update(3)) << "the default is what a read gave before";
    EXPECT_EQ(storedText(defaults), "3") << "written all the same";
    EXPECT_TRUE(storage.update(4));
    EXPECT_FALSE(storage.update(4));
    EXPECT_EQ(storage.get(), 4);
}
