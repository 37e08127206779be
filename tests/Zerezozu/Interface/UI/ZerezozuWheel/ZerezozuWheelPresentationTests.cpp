/*
 * Checks what a ZerezozuWheelPresentation derives from a ZerezozuWheelSurface: the display texts
 * and counts, the wheel's items, its configuration and its theme. The surfaces come in three
 * kinds, a decision with its preference, an appearance preview that tries out another theme and
 * palette, and a catalog preview with sample options. Each test builds a surface, turns it into a
 * presentation and compares plain values, so no wheel item or event loop is needed. Where a
 * configuration is involved, spinWheelConfig applied to the preference serves as the reference.
 */
#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelAppearance.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelSurface.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelTheme.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelPresentation.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelSpinWheelConfig.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Zerezozu.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

// The options are taken by value and moved into the decision. Leaving the two overrides at nullopt
// lets the preference given to the surface decide.
Zerezozu presentedDecision(std::vector<Option> options,
                           std::optional<bool> allowRepeats = std::nullopt,
                           std::optional<bool> hideWeights = std::nullopt) {
    return Zerezozu({.id = "D",
                     .icon = "🍕",
                     .name = "Lunch",
                     .options = std::move(options),
                     .allowRepeats = allowRepeats,
                     .hideWeights = hideWeights,
                     .language = "en"});
}

// Weight and enabled state stay unset here, and an option like that counts as both valid and
// available.
std::vector<Option> threeOptions() {
    return {Option({.id = "a", .name = "Pizza"}), Option({.id = "b", .name = "Sushi"}),
            Option({.id = "c", .name = "Tacos"})};
}

// Keeps the order of the options, so one comparison of names checks which options were kept and in
// which sequence.
std::vector<std::string> names(const std::vector<Option> &options) {
    std::vector<std::string> result;
    for (const Option &option : options) {
        result.push_back(option.name());
    }
    return result;
}

// The title and icon are checked in every case as well, because they must not depend on whether
// there is a result.
TEST(ZerezozuWheelPresentationTest, ResultTextIsTheResultNameOrThePlaceholder) {
    Option disabled({.id = "b", .name = "Sushi", .enabled = false});
    const struct {
        const char *name;
        std::optional<Option> result;
        std::string expected;
    } cases[] = {
        {"no result", std::nullopt, "???"},
        {"a result", Option({.id = "a", .name = "Pizza"}), "Pizza"},
        // A result that was switched off after it won is still shown.
        {"a disabled result", disabled, "Sushi"},
    };
    for (const auto &testCase : cases) {
        const ZerezozuWheelPresentation presentation(
            ZerezozuWheelSurface::zerezozu(presentedDecision(threeOptions()), testCase.result, {}));
        EXPECT_EQ(presentation.display.resultText, testCase.expected) << testCase.name;
        EXPECT_EQ(presentation.display.title, "Lunch");
        EXPECT_EQ(presentation.display.icon, std::optional<std::string>("🍕"));
    }
}

// Each setting is resolved on its own: a value set on the decision wins, and an unset one falls
// back to the preference. The preference is phrased the other way round for repeats, so nonrepeat
// = true with no override gives allowRepeats = false, while an override of true gives true
// whatever the preference says.
TEST(ZerezozuWheelPresentationTest, DecisionOverridesWinOverThePreference) {
    const struct {
        const char *name;
        bool preferenceHideWeight;
        bool preferenceNonrepeat;
        std::optional<bool> ownHideWeights;
        std::optional<bool> ownAllowRepeats;
        bool expectedHideWeights;
        bool expectedAllowRepeats;
    } cases[] = {
        {"preference alone", false, false, std::nullopt, std::nullopt, false, true},
        {"preference hides, nonrepeat", true, true, std::nullopt, std::nullopt, true, false},
        {"decision hides", false, false, true, std::nullopt, true, true},
        {"decision shows", true, false, false, std::nullopt, false, true},
        {"decision forbids repeats", false, false, std::nullopt, false, false, false},
        {"decision allows repeats", false, true, std::nullopt, true, false, true},
    };
    for (const auto &testCase : cases) {
        Preference preference;
        preference.setHideWeight(testCase.preferenceHideWeight);
        preference.setNonrepeat(testCase.preferenceNonrepeat);
        // Speaking the result has no override in the decision, so it is switched on throughout to
        // show that it passes through unchanged.
        preference.setSpeakResult(true);
        const Zerezozu zerezozu =
            presentedDecision(threeOptions(), testCase.ownAllowRepeats, testCase.ownHideWeights);
        const ZerezozuWheelPresentation presentation(
            ZerezozuWheelSurface::zerezozu(zerezozu, std::nullopt, preference));

        EXPECT_EQ(presentation.display.settings.hideWeights, testCase.expectedHideWeights)
            << testCase.name;
        EXPECT_EQ(presentation.display.settings.allowRepeats, testCase.expectedAllowRepeats)
            << testCase.name;
        EXPECT_TRUE(presentation.display.settings.speakResult) << testCase.name;
        EXPECT_EQ(presentation.config.hideWeights, testCase.expectedHideWeights) << testCase.name;

        // Repeats reach only the display: the configuration is the preference's otherwise.
        Preference plain = preference;
        // Starting from the same preference and replacing just the resolved hideWeights makes the
        // comparison below cover the whole configuration: any other field altered by the decision
        // would break the equality.
        plain.setHideWeight(testCase.expectedHideWeights);
        EXPECT_TRUE(presentation.config == spinWheelConfig(plain)) << testCase.name;
    }
}

// Validity and availability are separate filters. Of the seven options, the one with an empty name
// and the one weighing 10000 are invalid, which leaves five items; 9999 is still accepted. Zero
// weight and a switched-off state keep an option on the wheel but make it unavailable, so five
// minus two gives three.
TEST(ZerezozuWheelPresentationTest, ItemsAndCountsFollowTheValidOptions) {
    const std::vector<Option> options = {
        Option({.id = "a", .name = "Pizza"}),
        Option({.id = "empty", .name = ""}),
        Option({.id = "heavy", .name = "Too heavy", .weight = 10000.0f}),
        Option({.id = "zero", .name = "Zero", .weight = 0.0f}),
        Option({.id = "off", .name = "Off", .enabled = false}),
        Option({.id = "max", .name = "Max", .weight = 9999.0f}),
        Option({.id = "on", .name = "On", .enabled = true, .weight = 2.0f}),
    };
    const ZerezozuWheelPresentation presentation(
        ZerezozuWheelSurface::zerezozu(presentedDecision(options), std::nullopt, {}));
    // The items keep the decision's order, including those that cannot win.
    EXPECT_EQ(names(presentation.items),
              (std::vector<std::string>{"Pizza", "Zero", "Off", "Max", "On"}));
    EXPECT_EQ(presentation.display.totalOptionCount, 5);
    EXPECT_EQ(presentation.display.availableOptionCount, 3);

    // A decision without options must still yield a presentation, with zero counts and the
    // placeholder as its result text.
    const ZerezozuWheelPresentation empty(
        ZerezozuWheelSurface::zerezozu(presentedDecision({}), std::nullopt, {}));
    EXPECT_TRUE(empty.items.empty());
    EXPECT_EQ(empty.display.totalOptionCount, 0);
    EXPECT_EQ(empty.display.availableOptionCount, 0);
    EXPECT_EQ(empty.display.resultText, "???");
}

// Palette and theme fall back independently: in the fourth row the unknown palette becomes vibrant
// while the spotlight theme is kept. That row also shows that a theme's id and the id of its wheel
// theme can differ, spotlight against default. The ids are matched with their case, so "Pastel"
// and "Alloy" count as unknown.
TEST(ZerezozuWheelPresentationTest, PaletteAndThemeFallBackToTheDefaults) {
    const struct {
        std::optional<std::string> paletteID;
        std::optional<std::string> themeID;
        std::string expectedPalette;
        std::string expectedTheme;
        std::string expectedWheelTheme;
    } cases[] = {
        {"vibrant", "default", "vibrant", "default", "default"},
        {"pastel", "alloy", "pastel", "alloy", "alloy"},
        {"hello_mac", "instrument", "hello_mac", "instrument", "instrument"},
        {"spotlight-ish", "spotlight", "vibrant", "spotlight", "default"},
        {"Pastel", "Alloy", "vibrant", "default", "default"},
        {std::nullopt, std::nullopt, "vibrant", "default", "default"},
    };
    for (const auto &testCase : cases) {
        Preference preference;
        preference.setWheelPaletteID(testCase.paletteID);
        preference.setWheelThemeID(testCase.themeID);
        const ZerezozuWheelPresentation presentation(ZerezozuWheelSurface::zerezozu(
            presentedDecision(threeOptions()), std::nullopt, preference));
        // Unset ids are printed as nil, so a failing row can be recognised from its label.
        const std::string label =
            testCase.paletteID.value_or("nil") + "/" + testCase.themeID.value_or("nil");
        EXPECT_EQ(presentation.config.palette.id(), testCase.expectedPalette) << label;
        EXPECT_EQ(presentation.theme.id, testCase.expectedTheme) << label;
        EXPECT_EQ(presentation.config.theme.id, testCase.expectedWheelTheme) << label;
        EXPECT_TRUE(presentation.allowsWheelInteraction) << label;
        EXPECT_TRUE(presentation.usesThemeLayout) << label;
        // The plain configuration always has the default wheel theme.
        EXPECT_EQ(spinWheelConfig(preference).palette.id(), testCase.expectedPalette) << label;
        EXPECT_EQ(spinWheelConfig(preference).theme.id, "default") << label;
    }
}

// Covers both routes to a configuration, directly from the preference and through a surface,
// because the two have to agree.
TEST(ZerezozuWheelPresentationTest, ConfigurationFollowsThePreference) {
    Preference preference;
    preference.setDuplicateOptions(false);
    preference.setWheelSpinDuration(7);
    preference.setHideWeight(true);
    const SpinWheel::SpinWheelConfig config = spinWheelConfig(preference);
    EXPECT_FALSE(config.duplicateItems);
    EXPECT_TRUE(config.hideWeights);
    EXPECT_EQ(config.spinDuration, 7);
    // The test sets nothing for dragging, rotation or state, so these three checks pin the values
    // that spinWheelConfig supplies itself.
    EXPECT_TRUE(config.allowsDragToSpin);
    EXPECT_EQ(config.initialRotation, 0);
    EXPECT_TRUE(config.initialState.isIdle());

    const ZerezozuWheelPresentation presentation(ZerezozuWheelSurface::zerezozu(
        presentedDecision(threeOptions()), std::nullopt, preference));
    EXPECT_FALSE(presentation.config.duplicateItems);
    EXPECT_EQ(presentation.config.spinDuration, 7);
    EXPECT_TRUE(presentation.config.allowsDragToSpin);
}

// Trying out an appearance must leave everything else as the user has it, so the same decision,
// result and preference go into both surfaces.
TEST(ZerezozuWheelPresentationTest, AppearancePreviewDiffersOnlyInThemeAndPalette) {
    Preference preference;
    preference.setHideWeight(true);
    preference.setNonrepeat(true);
    preference.setWheelSpinDuration(3);
    // The decision shows weights although the preference hides them. A preview that ignored the
    // decision's overrides would therefore fail the comparisons below.
    const Zerezozu zerezozu = presentedDecision(threeOptions(), std::nullopt, false);
    const Option result({.id = "b", .name = "Sushi"});
    const ZerezozuWheelPresentation chosen(
        ZerezozuWheelSurface::zerezozu(zerezozu, result, preference));
    const ZerezozuWheelPresentation trial(ZerezozuWheelSurface::appearancePreview(
        zerezozu, result, preference,
        ZerezozuWheelAppearance(ZerezozuWheelTheme::theme("alloy"),
                                SpinWheel::WheelPalette::pastel())));

    EXPECT_EQ(trial.display, chosen.display);
    EXPECT_EQ(trial.items, chosen.items);
    EXPECT_EQ(trial.allowsWheelInteraction, chosen.allowsWheelInteraction);
    EXPECT_EQ(trial.usesThemeLayout, chosen.usesThemeLayout);
    EXPECT_EQ(trial.theme.id, "alloy");
    EXPECT_EQ(chosen.theme.id, "default");
    // Replacing the two appearance fields in the chosen configuration must give exactly the trial
    // one, which rules out a change in any other field. The inequality after it makes sure that
    // the two appearances really differ, so that the equality means something.
    EXPECT_TRUE(trial.config == chosen.config.copyWith(
                                    {.palette = SpinWheel::WheelPalette::pastel(),
                                     .theme = ZerezozuWheelTheme::theme("alloy").spinWheelTheme}));
    EXPECT_FALSE(trial.config == chosen.config);
}

// The focus decides just one thing here, whether the theme's layout surrounds the wheel; all other
// expectations are shared by both rows.
TEST(ZerezozuWheelPresentationTest, CatalogPreviewIsAStillSampleWheel) {
    const struct {
        ZerezozuWheelCatalogPreviewFocus focus;
        bool expectedLayout;
    } cases[] = {
        {ZerezozuWheelCatalogPreviewFocus::theme, true},
        {ZerezozuWheelCatalogPreviewFocus::palette, false},
    };
    for (const auto &testCase : cases) {
        const ZerezozuWheelPresentation presentation(
            ZerezozuWheelSurface::catalogPreview(ZerezozuWheelTheme::theme("instrument"),
                                                 SpinWheel::WheelPalette::green(), testCase.focus));
        // This has to stop the test on failure, since front() below must not be called on an empty
        // list.
        ASSERT_EQ(presentation.items.size(), 6u);
        // The sample wheel shows its first option as the result, though nothing has been spun.
        EXPECT_EQ(presentation.display.resultText, presentation.items.front().name());
        EXPECT_EQ(presentation.display.totalOptionCount, 6);
        EXPECT_EQ(presentation.display.availableOptionCount, 6);
        EXPECT_EQ(presentation.display.settings,
                  (ZerezozuWheelDisplaySettings{true, false, false}));
        EXPECT_FALSE(presentation.config.duplicateItems);
        EXPECT_FALSE(presentation.config.hideWeights);
        // No preference goes into a catalog preview, so the duration and the switches around it
        // are fixed by the preview itself.
        EXPECT_EQ(presentation.config.spinDuration, 4.0);
        EXPECT_FALSE(presentation.config.allowsDragToSpin);
        EXPECT_EQ(presentation.config.palette.id(), "green");
        EXPECT_EQ(presentation.config.theme.id, "instrument");
        EXPECT_EQ(presentation.theme.id, "instrument");
        EXPECT_FALSE(presentation.allowsWheelInteraction);
        EXPECT_EQ(presentation.usesThemeLayout, testCase.expectedLayout);
    }
}

} // namespace
