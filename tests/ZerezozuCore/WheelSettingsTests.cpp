/*
 * Checks how WheelSettings reads and writes JSON, how a decision's own choices override it, and
 * how it is copied and compared. Decoding is lenient about missing and null fields but strict
 * about types. Many tests start from one record whose fields all differ from the decoding
 * defaults, change a part of it and compare the whole, so an unintended change to another field
 * also shows.
 */
#include "ZerezozuCore/WheelSettings.h"
#include "ZerezozuCore/Zerezozu.h"

#include <gtest/gtest.h>
#include <string>

using namespace ZerezozuCore;

namespace {

// Lets a DecodingError pass to the caller, which the wrong-type test relies on.
WheelSettings decodeSettings(std::string_view json) {
    return JsonDecoder{}.decode<WheelSettings>(json);
}

// Every field away from its decoding default, so a field that is dropped or swapped shows.
WheelSettings nonDefaultSettings() {
    // The arguments go by position: allowRepeats, hideWeights, duplicateItems, spinDuration,
    // speakResult, resetWheelRequiresConfirmation, wheelPaletteID. Two neighbouring booleans can
    // be swapped without a compile error, which the encoding test would reveal by key.
    return WheelSettings(false, true, false, 2.5, true, true, std::string("california"));
}

// The language is given because the initialiser would otherwise take it from the current locale,
// which this file does not pin.
Zerezozu decision(std::optional<bool> allowRepeats, std::optional<bool> hideWeights) {
    return Zerezozu({.name = "Lunch",
                     .options = {},
                     .allowRepeats = allowRepeats,
                     .hideWeights = hideWeights,
                     .language = std::string("en")});
}

TEST(WheelSettingsTest, EmptyObjectDecodesToTheDefaultsAndEncodesAllSixPlainKeys) {
    const WheelSettings settings = decodeSettings("{}");
    EXPECT_TRUE(settings.allowRepeats());
    EXPECT_FALSE(settings.hideWeights());
    EXPECT_TRUE(settings.duplicateItems());
    EXPECT_EQ(settings.spinDuration(), 4.0);
    EXPECT_FALSE(settings.speakResult());
    EXPECT_FALSE(settings.resetWheelRequiresConfirmation());
    EXPECT_FALSE(settings.wheelPaletteID());

    // An absent palette id is omitted, not written as null, hence six keys for seven fields. A
    // whole duration is written without a decimal point.
    EXPECT_EQ(JsonEncoder{}.encode(settings),
              R"({"allowRepeats":true,"hideWeights":false,"duplicateItems":true,)"
              R"("spinDuration":4,"speakResult":false,"resetWheelRequiresConfirmation":false})");
}

TEST(WheelSettingsTest, EncodesEveryFieldInDeclaredOrderAndReadsItBack) {
    const WheelSettings settings = nonDefaultSettings();
    const std::string json = JsonEncoder{}.encode(settings);
    // Compared as text so that the key order is fixed too; the decoding below would accept the
    // keys in another order.
    EXPECT_EQ(json,
              R"({"allowRepeats":false,"hideWeights":true,"duplicateItems":false,)"
              R"("spinDuration":2.5,"speakResult":true,"resetWheelRequiresConfirmation":true,)"
              R"("wheelPaletteID":"california"})");
    EXPECT_EQ(decodeSettings(json), settings);
}

TEST(WheelSettingsTest, NullTakesTheDefaultAndIntegersAreDurations) {
    const WheelSettings settings = decodeSettings(
        R"({"allowRepeats":null,"hideWeights":null,"duplicateItems":null,"spinDuration":null,)"
        R"("speakResult":null,"resetWheelRequiresConfirmation":null,"wheelPaletteID":null})");
    // Null and a missing key must give the same record, so one comparison with the empty object
    // covers all seven fields.
    EXPECT_EQ(settings, decodeSettings("{}"));

    EXPECT_EQ(decodeSettings(R"({"spinDuration":2})").spinDuration(), 2.0);
    // Kept as given, without any check.
    EXPECT_EQ(decodeSettings(R"({"spinDuration":-1.5})").spinDuration(), -1.5);
    // Zero is a present value and does not fall back to 4, and an unknown key is ignored.
    EXPECT_EQ(decodeSettings(R"({"spinDuration":0,"unknown":"x"})").spinDuration(), 0.0);
}

TEST(WheelSettingsTest, APresentValueOfTheWrongTypeFailsTheWholeRecord) {
    // There is no conversion between types: 1 and 0 are not booleans, "4" is not a number and
    // false is not a string. The last two rows are valid JSON whose top level is not an object,
    // and they report the same kind of error.
    const char *cases[] = {
        R"({"allowRepeats":"true"})",
        R"({"hideWeights":"yes"})",
        R"({"duplicateItems":1})",
        R"({"spinDuration":"4"})",
        R"({"speakResult":[]})",
        R"({"resetWheelRequiresConfirmation":0})",
        R"({"wheelPaletteID":7})",
        R"({"wheelPaletteID":false})",
        R"([])",
        R"("settings")",
    };
    for (const char *json : cases) {
        SCOPED_TRACE(json);
        try {
            decodeSettings(json);
            // Reached only if decoding did not throw. It records a failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::TypeMismatch) << error.what();
        }
    }
}

TEST(WheelSettingsTest, EffectiveTakesOnlyTheDecisionsOwnTwoOverrides) {
    struct Case {
        std::optional<bool> allowRepeats;
        std::optional<bool> hideWeights;
        bool expectedAllowRepeats;
        bool expectedHideWeights;
    };
    // The own values are allowRepeats false, hideWeights true.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, true},
        {true, std::nullopt, true, true},
        {std::nullopt, false, false, false},
        {true, false, true, false},
        {false, true, false, true},
    };
    const WheelSettings own = nonDefaultSettings();
    for (const Case &c : cases) {
        const WheelSettings effective = own.effective(decision(c.allowRepeats, c.hideWeights));
        EXPECT_EQ(effective.allowRepeats(), c.expectedAllowRepeats);
        EXPECT_EQ(effective.hideWeights(), c.expectedHideWeights);
        // Putting the two overridable fields back must restore the original exactly, which proves
        // that the other five came through unchanged.
        EXPECT_EQ(effective.copyWith({.allowRepeats = false, .hideWeights = true}), own);
    }
    EXPECT_EQ(own.effective(decision(std::nullopt, std::nullopt)), own);

    const WheelSettings defaults = decodeSettings("{}");
    // The opposite start: the default allowRepeats is true, so the false here must come from the
    // decision, while hideWeights keeps its default.
    const WheelSettings effective = defaults.effective(decision(false, std::nullopt));
    EXPECT_FALSE(effective.allowRepeats());
    EXPECT_FALSE(effective.hideWeights());
}

TEST(WheelSettingsTest, CopyWithChangesOnlyThePresentArguments) {
    const WheelSettings own = nonDefaultSettings();
    EXPECT_EQ(own.copyWith(), own);
    EXPECT_EQ(own.copyWith({}), own);

    const WheelSettings longer = own.copyWith({.spinDuration = 8.0});
    EXPECT_EQ(longer.spinDuration(), 8.0);
    // Undoing the one change gives the original again, so no other field moved.
    EXPECT_EQ(longer.copyWith({.spinDuration = 2.5}), own);

    // Each argument is the opposite of, or differs from, the own value, so a field that copyWith
    // forgot to pass on would keep its old value and fail the comparison.
    const WheelSettings everything = own.copyWith({.allowRepeats = true,
                                                   .hideWeights = false,
                                                   .duplicateItems = true,
                                                   .spinDuration = 4.0,
                                                   .speakResult = false,
                                                   .resetWheelRequiresConfirmation = false,
                                                   .wheelPaletteID = std::string("ocean")});
    EXPECT_EQ(everything,
              WheelSettings(true, false, true, 4.0, false, false, std::string("ocean")));

    // An absent palette id keeps the chosen palette; only assigning the field clears it.
    EXPECT_EQ(own.copyWith({.wheelPaletteID = std::nullopt}).wheelPaletteID(),
              std::string("california"));
    WheelSettings cleared = own;
    cleared.setWheelPaletteID(std::nullopt);
    EXPECT_FALSE(cleared.wheelPaletteID());
}

TEST(WheelSettingsTest, EqualityComparesAllSevenFields) {
    const WheelSettings own = nonDefaultSettings();
    // Each variant differs from the original in a single field, so leaving that field out of the
    // comparison makes its row fail.
    const WheelSettings variants[] = {
        own.copyWith({.allowRepeats = true}),
        own.copyWith({.hideWeights = false}),
        own.copyWith({.duplicateItems = true}),
        own.copyWith({.spinDuration = 2.5000001}),
        own.copyWith({.speakResult = false}),
        own.copyWith({.resetWheelRequiresConfirmation = false}),
        own.copyWith({.wheelPaletteID = std::string("ocean")}),
    };
    for (const WheelSettings &variant : variants) {
        EXPECT_NE(variant, own) << JsonEncoder{}.encode(variant);
    }
    WheelSettings withoutPalette = own;
    withoutPalette.setWheelPaletteID(std::nullopt);
    EXPECT_NE(withoutPalette, own);
    // Two absent palettes are equal, whereas an absent one differs from a present one.
    WheelSettings alsoWithoutPalette = withoutPalette;
    EXPECT_EQ(alsoWithoutPalette, withoutPalette);
}

} // namespace
