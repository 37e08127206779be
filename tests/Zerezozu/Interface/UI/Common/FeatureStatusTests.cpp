#include "Zerezozu/Interface/UI/Common/FeatureStatus.h"

#include <gtest/gtest.h>
#include <optional>

TEST(FeatureStatus, MapsOneToOneOntoAnOptionalBooleanAndItsRawValue) {
    struct Case {
        FeatureStatus status;
        const char *rawValue;
        const char *labelKey;
        std::optional<bool> flag;
    };
    const Case cases[] = {
        {FeatureStatus::automatic, "auto", "common_auto", std::nullopt},
        {FeatureStatus::on, "on", "common_on", true},
        {FeatureStatus::off, "off", "common_off", false},
    };
    ASSERT_EQ(FeatureStatusValues::allCases.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &entry = cases[i];
        EXPECT_EQ(FeatureStatusValues::allCases[i], entry.status) << "declaration order";
        EXPECT_EQ(FeatureStatusValues::rawValue(entry.status), entry.rawValue);
        EXPECT_EQ(FeatureStatusValues::fromRawValue(entry.rawValue), entry.status);
        EXPECT_EQ(FeatureStatusValues::labelKey(entry.status), entry.labelKey);
        EXPECT_EQ(FeatureStatusValues::toOptionalBool(entry.status), entry.flag);
        EXPECT_EQ(FeatureStatusValues::fromOptionalBool(entry.flag), entry.status);

        // The same through QML's side, where absent is undefined.
        const QString raw = QString::fromLatin1(entry.rawValue);
        const QVariant flag = entry.flag ? QVariant(*entry.flag) : QVariant();
        EXPECT_EQ(FeatureStatuses::fromOptionalBool(flag), raw);
        EXPECT_EQ(FeatureStatuses::toOptionalBool(raw), flag);
    }
    for (const char *unknown : {"Auto", "", "ON", "none"}) {
        EXPECT_EQ(FeatureStatusValues::fromRawValue(unknown), std::nullopt) << unknown;
    }
    EXPECT_EQ(FeatureStatuses::fromOptionalBool(QVariant::fromValue(nullptr)), "auto")
        << "null counts as absent";
}
