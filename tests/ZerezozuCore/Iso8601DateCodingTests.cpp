/*
 * Checks how dates travel through JSON under the ISO 8601 coder settings. Ready-made Json values
 * go through the `decode` helper into a Date, and Dates go back through an encoder or the Date's
 * own formatter. All expectations build on one fixed instant, so offsets and fractions show up as
 * plain differences in seconds. Failures are judged by the kind of DecodingError and, for
 * unreadable text, by its exact wording.
 */
#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using ZerezozuCore::Date;
using ZerezozuCore::DecodingError;
using ZerezozuCore::Json;
using ZerezozuCore::JsonCoderSettings;

namespace {

// 2024-05-01T12:30:00Z.
const Date mayDay = Date::fromTimeIntervalSince1970(1714566600);

// Takes a Json value rather than text, so what is tested is the date coding and not the JSON
// parser.
Date decode(const Json &json) {
    return ZerezozuCore::JsonDecoder(JsonCoderSettings::iso8601()).fromJson<Date>(json);
}

} // namespace

TEST(Iso8601DateCoding, DecodesInternetDateTimesWithAndWithoutFraction) {
    struct Case {
        const char *text;
        Date expected;
    };
    const Case cases[] = {
        {"2024-05-01T12:30:00.250Z", mayDay.addingTimeInterval(0.25)},
        {"2024-05-01T12:30:00Z", mayDay},
        {"2024-05-01T14:30:00+02:00", mayDay},
        {"2024-05-01T14:30:00.500+02:00", mayDay.addingTimeInterval(0.5)},
        // A zone offset without a colon.
        {"2024-05-01T10:30:00-0200", mayDay},
        {"2024-05-01T10:30:00.125-0200", mayDay.addingTimeInterval(0.125)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Instants are doubles, so a fraction added to a large count of seconds is compared within
        // a microsecond.
        EXPECT_NEAR(decode(Json(c.text)).timeIntervalSince1970(),
                    c.expected.timeIntervalSince1970(), 1e-6);
    }
}

TEST(Iso8601DateCoding, OtherTextFailsWithTheTextInTheDescription) {
    for (const char *text :
         {"2024-05-01", "2024-05-01 12:30:00Z", "2024-05-01T12:30:00", "", "yesterday"}) {
        SCOPED_TRACE(text);
        try {
            // The result is dropped because the call has to throw; reaching the next line is
            // itself the failure.
            decode(Json(text));
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
            EXPECT_EQ(error.debugDescription(),
                      std::string("Expected date string to be ISO8601-formatted, but '") + text +
                          "' does not match any supported format.");
        }
    }
}

TEST(Iso8601DateCoding, NonTextFailsAsTypeMismatch) {
    try {
        // The default settings write dates as numbers, but under the ISO settings a number is the
        // wrong type, not a malformed date.
        decode(Json(736000000));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::TypeMismatch);
    }
}

TEST(Iso8601DateCoding, EncodesMillisecondsAndZ) {
    struct Case {
        Date date;
        const char *expected;
    };
    // 1714607999.9999 lies 0.1 ms before midnight, so it rounds to 1714608000 and moves to the
    // next day. For -0.5 the whole second is rounded down to 23:59:59, leaving a positive 500 ms.
    const Case cases[] = {
        {mayDay, "2024-05-01T12:30:00.000Z"},
        {mayDay.addingTimeInterval(0.25), "2024-05-01T12:30:00.250Z"},
        {mayDay.addingTimeInterval(0.0004), "2024-05-01T12:30:00.000Z"},
        // Rounding to the nearest millisecond carries into the seconds and the day.
        {mayDay.addingTimeInterval(0.9996), "2024-05-01T12:30:01.000Z"},
        {Date::fromTimeIntervalSince1970(1714607999.9999), "2024-05-02T00:00:00.000Z"},
        {Date::fromTimeIntervalSince1970(-0.5), "1969-12-31T23:59:59.500Z"},
        {Date::fromTimeIntervalSinceReferenceDate(0), "2001-01-01T00:00:00.000Z"},
    };
    const ZerezozuCore::JsonEncoder encoder(JsonCoderSettings::iso8601());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.date.iso8601StringWithFractionalSeconds(), c.expected);
        EXPECT_EQ(encoder.toJson(c.date), Json(c.expected));
    }
}

// An archive written and read again must not drift by a millisecond each time.
TEST(Iso8601DateCoding, EncodedTextDecodesToTheSameText) {
    for (const char *text : {"2024-05-01T12:30:00.001Z", "2024-05-01T12:30:00.999Z",
                             "1999-12-31T23:59:59.123Z", "2038-01-19T03:14:07.007Z"}) {
        SCOPED_TRACE(text);
        // Fractions such as .001 have no exact binary form, so the text comes back unchanged only
        // if the formatter rounds to the nearest millisecond instead of cutting off.
        EXPECT_EQ(decode(Json(text)).iso8601StringWithFractionalSeconds(), text);
    }
}
