/*
 * Checks that coin designs and sides turn into their raw text and back, both directly and through
 * JSON, and that near misses are refused. Direct conversion refuses with std::nullopt, while
 * decoding throws, so the two are tested apart. A side also has a display name, which comes from
 * the translations.
 */
#include "Zerezozu/Domain/Models/CoinSide.h"
#include "Zerezozu/Domain/Models/CoinType.h"
#include "ZerezozuCore/JsonCoding.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using ZerezozuCore::DecodingError;
using ZerezozuCore::JsonDecoder;
using ZerezozuCore::JsonEncoder;

TEST(CoinTypeTest, RawValuesAreTheCaseNames) {
    const std::vector<std::pair<CoinType, std::string>> designs = {
        {CoinType::panda, "panda"},
        {CoinType::chinese, "chinese"},
        {CoinType::rome, "rome"},
        {CoinType::pirate, "pirate"},
        {CoinType::constantine, "constantine"},
        {CoinType::chip, "chip"},
    };
    // In JSON a design is just its raw value in quotes, not an object. Changing one of these texts
    // would make JSON already written with it unreadable.
    for (const auto &[type, raw] : designs) {
        EXPECT_EQ(rawValue(type), raw);
        EXPECT_EQ(coinTypeFromRawValue(raw), type);
        EXPECT_EQ(JsonEncoder{}.encode(type), "\"" + raw + "\"");
        EXPECT_EQ(JsonDecoder{}.decode<CoinType>("\"" + raw + "\""), type);
    }
    EXPECT_EQ(rawValue(CoinSide::heads), "heads");
    EXPECT_EQ(rawValue(CoinSide::tails), "tails");
    EXPECT_EQ(coinSideFromRawValue("heads"), CoinSide::heads);
    EXPECT_EQ(coinSideFromRawValue("tails"), CoinSide::tails);
}

// Matching is exact: letter case counts, and a trailing space is not trimmed.
TEST(CoinTypeTest, OnlyExactRawValuesName) {
    for (const char *text : {"Panda", "gold", "", "panda ", "PANDA"}) {
        EXPECT_EQ(coinTypeFromRawValue(text), std::nullopt) << text;
    }
    for (const char *text : {"Heads", "tail", ""}) {
        EXPECT_EQ(coinSideFromRawValue(text), std::nullopt) << text;
    }
}

TEST(CoinTypeTest, SidesAreCodedAsTheirRawValue) {
    EXPECT_EQ(JsonEncoder{}.encode(CoinSide::tails), R"("tails")");
    EXPECT_EQ(JsonEncoder{}.encode(CoinSide::heads), R"("heads")");
    EXPECT_EQ(JsonDecoder{}.decode<CoinSide>(R"("heads")"), CoinSide::heads);
}

TEST(CoinTypeTest, AnythingElseFailsToRead) {
    struct Case {
        const char *json;
        DecodingError::Kind kind;
    };
    // A string that names no design is corrupted data; a number or an object is a type mismatch.
    const Case cases[] = {
        {R"("gold")", DecodingError::Kind::DataCorrupted},
        {R"("Panda")", DecodingError::Kind::DataCorrupted},
        {"0", DecodingError::Kind::TypeMismatch},
        {R"({"panda":{}})", DecodingError::Kind::TypeMismatch},
    };
    for (const Case &c : cases) {
        try {
            JsonDecoder{}.decode<CoinType>(c.json);
            // Reached only if decoding returns, since a throw skips it.
            ADD_FAILURE() << c.json << " should not read as a design";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), c.kind) << c.json;
        }
        EXPECT_THROW(JsonDecoder{}.decode<CoinSide>(c.json), DecodingError) << c.json;
    }
    EXPECT_THROW(JsonDecoder{}.decode<CoinSide>(R"("Tails")"), DecodingError);
}

TEST(CoinTypeTest, LocalizedNameIsTheTextOfTheSidesKey) {
    // qtTrId returns the id itself when no translation is loaded, so these comparisons do not
    // depend on a language being installed.
    EXPECT_EQ(localizedName(CoinSide::heads), qtTrId("coin_heads"));
    EXPECT_EQ(localizedName(CoinSide::tails), qtTrId("coin_tails"));
    EXPECT_NE(localizedName(CoinSide::heads), QStringLiteral("heads"));
}
