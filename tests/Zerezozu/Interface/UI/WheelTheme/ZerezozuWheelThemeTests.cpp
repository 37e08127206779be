#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelAppearance.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelDisplaySettings.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelTheme.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Feature = ZerezozuWheelDisplayFeature;

TEST(ZerezozuWheelThemeTest, CatalogueHoldsFourThemesInOrder) {
    const struct {
        std::string id;
        std::string name;
        std::string wheelTheme;
    } expected[] = {
        {"default", "Classic", "default"},
        {"spotlight", "Spotlight", "default"},
        {"instrument", "Instrument", "instrument"},
        {"alloy", "Alloy", "alloy"},
    };
    // Twice: built on each call, the same every time.
    for (int round = 0; round < 2; ++round) {
        const std::vector<ZerezozuWheelTheme> themes = ZerezozuWheelTheme::all();
        ASSERT_EQ(themes.size(), std::size(expected));
        for (std::size_t i = 0; i < themes.size(); ++i) {
            EXPECT_EQ(themes[i].id, expected[i].id);
            EXPECT_EQ(themes[i].name, expected[i].name);
            EXPECT_EQ(themes[i].spinWheelTheme.id, expected[i].wheelTheme);
            EXPECT_TRUE(themes[i].contentLayout.isValid());
        }
    }
}

TEST(ZerezozuWheelThemeTest, LookupByIdFallsBackToClassic) {
    const struct {
        std::optional<std::string> id;
        std::string expected;
    } cases[] = {
        {"default", "default"},       {"spotlight", "spotlight"},
        {"instrument", "instrument"}, {"alloy", "alloy"},
        {std::nullopt, "default"},    {"Default", "default"},
        {"ALLOY", "default"},         {"", "default"},
        {"neon", "default"},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(ZerezozuWheelTheme::theme(testCase.id).id, testCase.expected)
            << testCase.id.value_or("nil");
    }
}

TEST(ZerezozuWheelThemeTest, AppearanceFromPreferenceAndItsId) {
    const struct {
        std::optional<std::string> themeID;
        std::optional<std::string> paletteID;
        std::string expectedID;
    } cases[] = {
        {std::nullopt, std::nullopt, "default:vibrant"},
        {"alloy", "vibrant", "alloy:vibrant"},
        {"instrument", "hello_mac", "instrument:hello_mac"},
        {"spotlight", "no-such-palette", "spotlight:vibrant"},
        {"Spotlight", "Pastel", "default:vibrant"},
    };
    for (const auto &testCase : cases) {
        Preference preference;
        preference.setWheelThemeID(testCase.themeID);
        preference.setWheelPaletteID(testCase.paletteID);
        const ZerezozuWheelAppearance appearance(preference);
        EXPECT_EQ(appearance.id(), testCase.expectedID);
        // The stored choice is left as it was.
        EXPECT_EQ(preference.wheelPaletteID(), testCase.paletteID);
    }
}

TEST(ZerezozuWheelThemeTest, SettingsGiveOneToThreeBadgesInOrder) {
    const struct {
        ZerezozuWheelDisplaySettings settings;
        std::vector<Feature> expected;
    } cases[] = {
        {{false, false, false}, {Feature::allowRepeats(false)}},
        {{true, false, false}, {Feature::allowRepeats(true)}},
        {{true, true, true},
         {Feature::allowRepeats(true), Feature::hideWeights(), Feature::speakResult()}},
        {{false, false, true}, {Feature::allowRepeats(false), Feature::speakResult()}},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(testCase.settings.features(), testCase.expected);
    }
}

TEST(ZerezozuWheelThemeTest, BadgesCarryTheirKeysAndSymbols) {
    const struct {
        Feature feature;
        Feature::ID id;
        const char *titleKey;
        const char *symbol;
        const char *valueKey;
    } cases[] = {
        {Feature::allowRepeats(true), Feature::ID::allowRepeats, "wheel_options_allow_repeats",
         "repeat", "common_on"},
        {Feature::allowRepeats(false), Feature::ID::allowRepeats, "wheel_options_allow_repeats",
         "repeat.badge.xmark", "common_off"},
        {Feature::hideWeights(), Feature::ID::hideWeights, "wheel_options_hide_weights",
         "eye.slash", "common_on"},
        {Feature::speakResult(), Feature::ID::speakResult, "settings_speak_result", "bubble",
         "common_on"},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(testCase.feature.id(), testCase.id);
        EXPECT_EQ(testCase.feature.titleKey().toStdString(), testCase.titleKey);
        EXPECT_EQ(testCase.feature.symbol().toStdString(), testCase.symbol);
        EXPECT_EQ(testCase.feature.accessibilityValueKey().toStdString(), testCase.valueKey);
        EXPECT_FALSE(testCase.feature.title().isEmpty());
    }
}

} // namespace
