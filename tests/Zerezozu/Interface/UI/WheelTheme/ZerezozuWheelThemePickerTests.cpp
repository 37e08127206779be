/*
 * Covers choosing a wheel theme and palette, from the pick to the stored preference and the
 * analytics event. The parameterised test fills a store, hands it to the view model, makes one
 * pick and then reads the store, the count of change signals and the recorded events. Stored ids
 * are kept as they are, even unknown ones, whereas the event and the screen use the ids they
 * resolve to. The remaining tests check the picker's sizes, the option count text and the view
 * model without a store.
 */
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelPickerMetrics.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeCatalog.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeViewModel.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuWheel/WheelScreenTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

using Platform::Analytics::AnalyticsEvent;
using Platform::Analytics::EventLogger;
using Platform::Analytics::ParameterValue;
using Platform::Analytics::RecordingEventLogger;

namespace {

// One pick on the screen over a stored choice: what is stored afterwards and the event sent.
struct PickCase {
    const char *name;
    // The stored ids may be absent or unknown to the catalogue; such a value must survive unless
    // its own field is picked.
    std::optional<std::string> storedTheme;
    std::optional<std::string> storedPalette;
    // Chooses the call: true sends picked to selectTheme, false to selectPalette.
    bool pickTheme;
    std::string picked;
    std::optional<std::string> expectedTheme;
    std::optional<std::string> expectedPalette;
    // None: no event and no write.
    std::optional<std::string> event;
    // Both ids are sent with either kind of pick, after resolving: a missing palette is reported
    // as vibrant, the unknown theme neon as default. They stay empty and unread when no event is
    // expected.
    std::string eventThemeID;
    std::string eventPaletteID;
};

class ZerezozuWheelThemePickTest : public ::testing::TestWithParam<PickCase> {
protected:
    WheelScreenTest::Stores stores;
    // Must be declared before installed, which is initialised from it. Destruction runs the other
    // way round, so the logger is uninstalled first.
    std::shared_ptr<RecordingEventLogger> recorder = std::make_shared<RecordingEventLogger>();
    ZerezozuCore::ServiceSlot<EventLogger>::Installation installed{recorder};
};

TEST_P(ZerezozuWheelThemePickTest, WritesOnlyThePickedFieldAndSendsTheResolvedIds) {
    const PickCase &c = GetParam();
    // The starting values are written before the signal is connected further down, so this write
    // is not counted.
    stores.changePreference([&](Preference &p) {
        p.setWheelThemeID(c.storedTheme);
        p.setWheelPaletteID(c.storedPalette);
    });
    ZerezozuWheelThemeViewModel screen;
    screen.setPreferenceStore(&stores.preferences());
    int writes = 0;
    QObject::connect(&stores.preferences(), &PreferenceStore::preferenceChanged,
                     [&writes] { ++writes; });

    if (c.pickTheme) {
        screen.selectTheme(QString::fromStdString(c.picked));
    } else {
        screen.selectPalette(QString::fromStdString(c.picked));
    }

    const Preference stored = stores.preferences().storedPreference();
    EXPECT_EQ(stored.wheelThemeID(), c.expectedTheme);
    EXPECT_EQ(stored.wheelPaletteID(), c.expectedPalette);
    const std::vector<AnalyticsEvent> events = recorder->events();
    if (!c.event) {
        // Picking what is already shown leaves no trace at all: neither an event nor a change
        // signal.
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(writes, 0);
        return;
    }
    EXPECT_EQ(writes, 1);
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].name, *c.event);
    // A missing parameter comes back as a null pointer, so both are checked before they are
    // dereferenced.
    ASSERT_NE(events[0].parameter("theme_id"), nullptr);
    ASSERT_NE(events[0].parameter("palette_id"), nullptr);
    EXPECT_EQ(*events[0].parameter("theme_id"), ParameterValue(c.eventThemeID));
    EXPECT_EQ(*events[0].parameter("palette_id"), ParameterValue(c.eventPaletteID));
    // The screen marks the new choice.
    EXPECT_EQ(screen.currentThemeID().toStdString(), ZerezozuWheelTheme::theme(c.expectedTheme).id);
}

// The empty braces stand for no event. The last argument names each test after its case, and since
// GoogleTest builds test names from it, a case name must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Picks, ZerezozuWheelThemePickTest,
    ::testing::Values(
        PickCase{"currentThemeDoesNothing",
                 "alloy",
                 "pastel",
                 true,
                 "alloy",
                 "alloy",
                 "pastel",
                 {},
                 "",
                 ""},
        PickCase{"currentPaletteDoesNothing",
                 "alloy",
                 "pastel",
                 false,
                 "pastel",
                 "alloy",
                 "pastel",
                 {},
                 "",
                 ""},
        // An unknown stored theme shows as the default; picking the default keeps it stored.
        PickCase{"unknownThemeShownAsDefaultAndKept",
                 "neon",
                 std::nullopt,
                 true,
                 "default",
                 "neon",
                 std::nullopt,
                 {},
                 "",
                 ""},
        PickCase{"anotherThemeReplacesUnknown", "neon", std::nullopt, true, "instrument",
                 "instrument", std::nullopt, "wheel_theme_select", "instrument", "vibrant"},
        // A palette pick leaves the stored theme exactly as it was; the event has the resolved
        // theme.
        PickCase{"palettePickWritesOnlyThePalette", "neon", "vibrant", false, "pastel", "neon",
                 "pastel", "wheel_palette_select", "default", "pastel"},
        PickCase{"themePickWithNoPaletteStored", std::nullopt, std::nullopt, true, "spotlight",
                 "spotlight", std::nullopt, "wheel_theme_select", "spotlight", "vibrant"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(ZerezozuWheelPickerMetricsTest, CardSlotsScaleAndCorners) {
    namespace Metrics = ZerezozuWheelPickerMetrics;
    // 1024 wide: 912 · 7 / 15 + 48 = 473.6 for the slot, but the card stops at 220. 390 wide:
    // about 177.7, below that limit, so the card fills its slot. At 112 the growing part is zero
    // and 48 remains.
    const struct {
        double container, slot, card;
    } slotCases[] = {
        // (W − 112) × 7 / 15 + 48.
        {1024, 473.6, 220},
        {390, (390 - 112) * 7.0 / 15 + 48, (390 - 112) * 7.0 / 15 + 48},
        {112, 48, 48},
    };
    for (const auto &s : slotCases) {
        EXPECT_NEAR(Metrics::slotWidth(s.container), s.slot, 1e-9) << s.container;
        EXPECT_NEAR(Metrics::cardWidth(Metrics::slotWidth(s.container)), s.card, 1e-9)
            << s.container;
    }
    // The preview is scaled by the smaller of width / 330 and height / designHeight, so it fits
    // both ways. In the third case 220 / 330 would be about 0.67, but the height allows only 100 /
    // 540, about 0.19.
    const struct {
        double width, height, designHeight, scale;
    } scales[] = {
        {165, 270, 540, 0.5},
        {220, 360, 540, 220.0 / 330},
        {220, 100, 540, 100.0 / 540},
        {165, 165, 330, 0.5},
    };
    for (const auto &s : scales)
        EXPECT_NEAR(Metrics::previewScale(s.width, s.height, s.designHeight), s.scale, 1e-12);
    EXPECT_EQ(Metrics::cardCornerRadius(true), 16);
    EXPECT_EQ(Metrics::cardCornerRadius(false), 12);
}

TEST(ZerezozuWheelPickerMetricsTest, CountTextIsTheLocalisedCountOrAvailableOfTotal) {
    const ZerezozuWheelThemeCatalog *const catalog =
        ZerezozuWheelThemeCatalog::create(nullptr, nullptr);
    // create returns a plain pointer, and here the test takes ownership so that the catalogue is
    // deleted at the end.
    const std::unique_ptr<const ZerezozuWheelThemeCatalog> owner(catalog);
    // If all options are available the count is a translated phrase with singular and plural;
    // otherwise it is the two numbers, also when none is available.
    const struct {
        int available, total;
        QString text;
    } cases[] = {
        {5, 5, QStringLiteral("5 options")},
        {1, 1, QStringLiteral("1 option")},
        {3, 5, QStringLiteral("3 / 5")},
        {0, 5, QStringLiteral("0 / 5")},
    };
    // Without the English translation the plural forms would not be found, so the test stops here
    // if installing fails.
    ASSERT_TRUE(Translations::install(QLocale(QLocale::English)));
    for (const auto &c : cases)
        EXPECT_EQ(catalog->optionCountText(c.available, c.total), c.text) << c.available;
    Translations::remove();
}

TEST(ZerezozuWheelThemeViewModelTest, TheCardPickerFromSystem17) {
    ZerezozuWheelThemeViewModel screen;
    EXPECT_EQ(screen.themes().size(), 4);
    EXPECT_EQ(screen.palettes().size(), 10);
    // 16.4 and 17.0 lie on either side of the change. The view model made earlier gives both
    // answers, so the version is looked up when asked and not kept from construction.
    Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{16, 4});
    EXPECT_FALSE(screen.usesCardPicker());
    Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{17, 0});
    EXPECT_TRUE(screen.usesCardPicker());
    Platform::PlatformInfo::setSystemVersion(std::nullopt);
    // No store: the defaults.
    EXPECT_EQ(screen.currentThemeID(), QStringLiteral("default"));
    EXPECT_EQ(screen.currentPaletteID(), QStringLiteral("vibrant"));
}

} // namespace
