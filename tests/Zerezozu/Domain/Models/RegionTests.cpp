/*
 * Checks that a Region is written to JSON as its bare raw string and read back from exactly that
 * string, and that regionFromRawValue gives no value for an unknown name where the decoder throws.
 */
#include "Zerezozu/Domain/Models/Region.h"
#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"

#include <gtest/gtest.h>
#include <string>

TEST(RegionTest, IsCodedAsItsRawValueAndNothingElseReads) {
    const ZerezozuCore::JsonEncoder encoder;
    const ZerezozuCore::JsonDecoder decoder;
    EXPECT_EQ(encoder.encode(Region::cn), "\"cn\"");
    EXPECT_EQ(encoder.encode(Region::global), "\"global\"");
    EXPECT_EQ(decoder.decode<Region>(std::string_view("\"cn\"")), Region::cn);
    EXPECT_EQ(decoder.decode<Region>(std::string_view("\"global\"")), Region::global);
    // Matching is case-sensitive, and null is an error here, not a request for a default.
    for (const char *text : {"\"CN\"", "\"Global\"", "\"\"", "1", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(decoder.decode<Region>(std::string_view(text)), ZerezozuCore::DecodingError);
    }
    EXPECT_EQ(regionFromRawValue("cn"), Region::cn);
    EXPECT_EQ(regionFromRawValue("us"), std::nullopt);
}
