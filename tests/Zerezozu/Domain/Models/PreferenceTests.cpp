/*
 * Checks how the preference record is written as JSON, read back, and exchanged with the wheel
 * settings. Reading forgives keys that are absent, null or unknown, but one value of the wrong
 * kind fails the whole record. The tests build records with the setters, by decoding or with
 * apply, then compare the description and often the written text too.
 */
#include "Zerezozu/Domain/Models/Preference.h"
#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/WheelSettings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using ZerezozuCore::DecodingError;
using ZerezozuCore::JsonDecoder;
using ZerezozuCore::JsonEncoder;
using ZerezozuCore::SortOrder;
using ZerezozuCore::SortType;
using ZerezozuCore::WheelSettings;

namespace {

// Optional fields without a value are left out rather than written as null: the app icon, the
// accent colour, the wheel palette and the wheel theme. That leaves 19 of the 23 fields. Whole
// durations are written without a fraction, as 4.
constexpr const char *defaultJson =
    R"({"hasCompletedOnboarding":false,"isSoundEnabled":true,"isHapticEnabled":true,)"
    R"("darkMode":0,"iCloudSyncEnabled":true,"autoBackupEnabled":true,"hideWeight":false,)"
    R"("speakResult":false,"nonrepeat":false,"duplicateOptions":true,"wheelSpinDuration":4,)"
    R"("wheelSortBy":{"custom":{}},"resetWheelRequiresConfirmation":false,"isTapMode":false,)"
    R"("touchWinners":1,"touchAnimationDuration":4,"sortNumbers":false,)"
    R"("numberAnimationDuration":4,"coinType":"panda"})";

// Throws DecodingError when the text cannot be read as a record; no partly read record comes back.
Preference read(const std::string &json) {
    return JsonDecoder{}.decode<Preference>(json);
}

// Keys come out in a fixed order, so tests can compare whole texts.
std::string write(const Preference &preference) {
    return JsonEncoder{}.encode(preference);
}

// Every field set away from its default.
Preference everythingChanged() {
    // A new field needs a line here with a value other than its default. Without one, a field lost
    // in writing or reading would come back as its default and the round trip would still pass.
    Preference preference;
    preference.setHasCompletedOnboarding(true);
    preference.setSoundEnabled(false);
    preference.setHapticEnabled(false);
    preference.setAppIcon("AppIconDark");
    preference.setAccentColor("indigo");
    preference.setDarkMode(2);
    preference.setICloudSyncEnabled(false);
    preference.setAutoBackupEnabled(false);
    preference.setHideWeight(true);
    preference.setWheelPaletteID("ocean");
    preference.setWheelThemeID("alloy");
    preference.setSpeakResult(true);
    preference.setNonrepeat(true);
    preference.setDuplicateOptions(false);
    preference.setWheelSpinDuration(2.5);
    preference.setWheelSortBy(SortType::name(SortOrder::reverse));
    preference.setResetWheelRequiresConfirmation(true);
    preference.setTapMode(true);
    preference.setTouchWinners(3);
    preference.setTouchAnimationDuration(6);
    preference.setSortNumbers(true);
    preference.setNumberAnimationDuration(0.75);
    preference.setCoinType(CoinType::chip);
    return preference;
}

} // namespace

// The record has no equality: two records agree when their descriptions, which show every
// field, do.
TEST(PreferenceTest, TheDefaultRecordWritesNineteenKeysAndDescribesEveryField) {
    const Preference preference;
    EXPECT_EQ(write(preference), defaultJson);
    // The description differs from the JSON: it shows unset optional fields as nil and writes a
    // whole duration as 4.0.
    EXPECT_EQ(preference.description(),
              "Preference(hasCompletedOnboarding: false, isSoundEnabled: true, "
              "isHapticEnabled: true, appIcon: nil, accentColor: nil, darkMode: 0, "
              "iCloudSyncEnabled: true, autoBackupEnabled: true, hideWeight: false, "
              "wheelPaletteID: nil, wheelThemeID: nil, speakResult: false, nonrepeat: false, "
              "duplicateOptions: true, wheelSpinDuration: 4.0, wheelSortBy: custom, "
              "resetWheelRequiresConfirmation: false, isTapMode: false, touchWinners: 1, "
              "touchAnimationDuration: 4.0, sortNumbers: false, numberAnimationDuration: 4.0, "
              "coinType: panda)");
}

TEST(PreferenceTest, WritesEveryFieldInDeclarationOrderAndReadsItBack) {
    const Preference preference = everythingChanged();
    const std::string json = write(preference);
    // With every optional field set, all 23 keys appear. A sort by name nests its order one level
    // down, under _0, where the custom sort has only an empty object.
    EXPECT_EQ(json,
              R"({"hasCompletedOnboarding":true,"isSoundEnabled":false,"isHapticEnabled":false,)"
              R"("appIcon":"AppIconDark","accentColor":"indigo","darkMode":2,)"
              R"("iCloudSyncEnabled":false,"autoBackupEnabled":false,"hideWeight":true,)"
              R"("wheelPaletteID":"ocean","wheelThemeID":"alloy","speakResult":true,)"
              R"("nonrepeat":true,"duplicateOptions":false,"wheelSpinDuration":2.5,)"
              R"("wheelSortBy":{"name":{"_0":{"reverse":{}}}},)"
              R"("resetWheelRequiresConfirmation":true,"isTapMode":true,"touchWinners":3,)"
              R"("touchAnimationDuration":6,"sortNumbers":true,"numberAnimationDuration":0.75,)"
              R"("coinType":"chip"})");
    // Optional fields that hold a value are shown inside Optional(...), the others bare.
    EXPECT_EQ(preference.description(),
              "Preference(hasCompletedOnboarding: true, isSoundEnabled: false, "
              "isHapticEnabled: false, appIcon: Optional(\"AppIconDark\"), "
              "accentColor: Optional(\"indigo\"), darkMode: 2, iCloudSyncEnabled: false, "
              "autoBackupEnabled: false, hideWeight: true, wheelPaletteID: Optional(\"ocean\"), "
              "wheelThemeID: Optional(\"alloy\"), speakResult: true, nonrepeat: true, "
              "duplicateOptions: false, wheelSpinDuration: 2.5, wheelSortBy: name(reverse), "
              "resetWheelRequiresConfirmation: true, isTapMode: true, touchWinners: 3, "
              "touchAnimationDuration: 6.0, sortNumbers: true, numberAnimationDuration: 0.75, "
              "coinType: chip)");
    // The description shows that every field survived the reading; writing again shows that the
    // text is stable too.
    EXPECT_EQ(read(json).description(), preference.description());
    EXPECT_EQ(write(read(json)), json);
}

TEST(PreferenceTest, MissingAndNullKeysTakeTheirDefaults) {
    // Differs from the default in one field, so the case with unknown keys also proves that a
    // known key beside them is still read.
    Preference darkMode;
    darkMode.setDarkMode(1);
    struct Case {
        const char *name;
        const char *json;
        Preference expected;
    };
    // A null counts as a missing key, both for fields with a default and for optional ones such as
    // appIcon.
    const Case cases[] = {
        {"an empty object", "{}", Preference()},
        {"nulls",
         R"({"touchWinners":null,"isSoundEnabled":null,"darkMode":null,"appIcon":null,)"
         R"("wheelSortBy":null,"coinType":null,"wheelSpinDuration":null})",
         Preference()},
        {"unknown keys", R"({"darkMode":1,"futureSetting":[1,2],"Theme":"x"})", darkMode},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Preference preference = read(testCase.json);
        EXPECT_EQ(preference.description(), testCase.expected.description());
        EXPECT_EQ(write(preference), write(testCase.expected));
    }
}

TEST(PreferenceTest, ThePaletteFallsBackToTheOlderThemeKeyAndMovesOnWriting) {
    struct Case {
        const char *json;
        std::optional<std::string> palette;
    };
    // The newer key wins when it has a value, so sunset beats ocean. A null there counts as absent
    // and lets the older key through; with both null there is no palette.
    const Case cases[] = {
        {R"({"theme":"ocean"})", "ocean"},
        {R"({"wheelPaletteID":"sunset","theme":"ocean"})", "sunset"},
        {R"({"wheelPaletteID":null,"theme":"ocean"})", "ocean"},
        {R"({"wheelPaletteID":null,"theme":null})", std::nullopt},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.json);
        const Preference preference = read(testCase.json);
        EXPECT_EQ(preference.wheelPaletteID(), testCase.palette);
        const std::string json = write(preference);
        // The record never writes the older key, so reading {"theme":"ocean"} and writing it again
        // moves the value to wheelPaletteID. The quotes in the search limit it to a key of exactly
        // that name.
        EXPECT_EQ(json.find("\"theme\""), std::string::npos) << json;
        if (testCase.palette) {
            EXPECT_NE(json.find("\"wheelPaletteID\":\"" + *testCase.palette + "\""),
                      std::string::npos)
                << json;
        }
    }
}

TEST(PreferenceTest, AValueOfTheWrongKindFailsTheWholeRead) {
    // Each object holds a single bad value, and since missing keys are allowed, that value alone
    // must cause the failure. Numbers are not taken from text, a whole-number field refuses 1.5,
    // and the older theme key is checked for its type too. The last two are valid JSON but not
    // objects.
    const char *cases[] = {
        R"({"coinType":"gold"})",
        R"({"coinType":1})",
        R"({"isSoundEnabled":"yes"})",
        R"({"darkMode":1.5})",
        R"({"touchWinners":"1"})",
        R"({"wheelSpinDuration":"4"})",
        R"({"wheelSortBy":{"sideways":{}}})",
        R"({"wheelPaletteID":7})",
        R"({"theme":7})",
        R"([])",
        R"("preference")",
    };
    for (const char *json : cases) {
        SCOPED_TRACE(json);
        EXPECT_THROW(read(json), DecodingError);
    }
}

TEST(PreferenceTest, ANumberThatIsNotFiniteCannotBeWritten) {
    Preference preference;
    // JSON cannot express this value, so writing throws EncodingError instead of putting null or a
    // default in its place.
    preference.setWheelSpinDuration(std::nan(""));
    EXPECT_THROW(write(preference), ZerezozuCore::EncodingError);
}

TEST(PreferenceTest, WheelSettingsAreTheSevenWheelFieldsWithRepeatsTheInverseOfNonrepeat) {
    const Preference defaults;
    // Nonrepeat is false by default, so the settings allow repeats; in the changed record it is
    // true and they do not.
    EXPECT_EQ(defaults.wheelSettings(),
              WheelSettings(true, false, true, 4.0, false, false, std::nullopt));

    // All seven values differ from the defaults above, so a setting that ignored the record would
    // fail one of the two checks.
    const Preference changed = everythingChanged();
    EXPECT_EQ(changed.wheelSettings(), WheelSettings(false, true, false, 2.5, true, true, "ocean"));
}

TEST(PreferenceTest, ApplyingWheelSettingsChangesOnlyTheSevenWheelFields) {
    // Applying a record's own settings changes nothing.
    Preference same = everythingChanged();
    same.apply(same.wheelSettings());
    EXPECT_EQ(same.description(), everythingChanged().description());

    // Applying other settings leaves the sixteen other fields as they were.
    Preference preference = everythingChanged();
    // Each of the seven values differs from the one the record holds, so a field that apply
    // skipped would show. An absent palette clears the ocean set before; it does not mean that the
    // palette is kept.
    preference.apply(WheelSettings(true, false, true, 8.0, false, false, std::nullopt));
    // Built with the setters from the same starting record, so the comparison also fails if apply
    // touches any field not listed here.
    Preference expected = everythingChanged();
    expected.setNonrepeat(false);
    expected.setHideWeight(false);
    expected.setDuplicateOptions(true);
    expected.setWheelSpinDuration(8.0);
    expected.setSpeakResult(false);
    expected.setResetWheelRequiresConfirmation(false);
    expected.setWheelPaletteID(std::nullopt);
    EXPECT_EQ(preference.description(), expected.description());

    Preference repeatsOff;
    // Takes the record's own settings, changes only the repeats and applies them, which checks the
    // inversion on the way back: repeats off must turn nonrepeat on.
    repeatsOff.apply(repeatsOff.wheelSettings().copyWith({.allowRepeats = false}));
    EXPECT_TRUE(repeatsOff.nonrepeat());
}
