/*
 * Pins down how a value takes its kind from the constructor argument and which getters then answer
 * for it. Static assertions reject unsuitable argument types while compiling, and the tests check
 * kinds, getters, numeric conversion and equality at run time. A getter of the wrong kind gives an
 * empty optional, except that integers and reals may answer for each other when the number allows
 * it.
 */
#include "Platform/Defaults/DefaultsValue.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <type_traits>

using Platform::DefaultsValue;
using Kind = DefaultsValue::Kind;

// Conversions that would store something other than what the caller meant do not compile.
static_assert(!std::is_constructible_v<DefaultsValue, int *>);
static_assert(!std::is_constructible_v<DefaultsValue, std::nullptr_t>);
// A char is an integer type in C++, so accepting it could store a letter as its number.
static_assert(!std::is_constructible_v<DefaultsValue, char>);
// An unsigned 64-bit number may exceed the signed range, while the 32-bit one accepted below
// always fits.
static_assert(!std::is_constructible_v<DefaultsValue, std::uint64_t>);

TEST(DefaultsValue, ConstructorsPickTheKindOfTheArgument) {
    const std::string text = "text";
    const struct {
        DefaultsValue value;
        Kind kind;
    } cases[] = {
        {DefaultsValue::Bytes{1, 2}, Kind::data},
        {"literal", Kind::string}, // not a boolean, although a pointer converts to one
        {text, Kind::string},
        {std::string_view("view"), Kind::string},
        {42, Kind::integer},
        {std::int64_t{-7}, Kind::integer},
        {std::uint32_t{4000000000U}, Kind::integer},
        {short{3}, Kind::integer},
        {0.5, Kind::real},
        {0.25F, Kind::real},
        {4.0, Kind::real},
        {true, Kind::boolean},
        {DefaultsValue::List{1, "a"}, Kind::list},
        {DefaultsValue::Map{{"k", 1}}, Kind::map},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(testCase.value.kind(), testCase.kind);
    }
}

TEST(DefaultsValue, GettersAnswerOnlyForTheirOwnKind) {
    const DefaultsValue bytes(DefaultsValue::Bytes{0x41});
    EXPECT_EQ(bytes.data(), DefaultsValue::Bytes{0x41});
    EXPECT_FALSE(bytes.string());
    EXPECT_FALSE(bytes.number());

    // "QQ==" is the Base64 form of the byte 0x41 above, yet it was given as text and must not
    // answer as data.
    const DefaultsValue text("QQ==");
    EXPECT_EQ(text.string(), "QQ==");
    EXPECT_FALSE(text.data());
    EXPECT_FALSE(text.integer());
    EXPECT_FALSE(text.boolean());

    const DefaultsValue flag(false);
    // An optional that holds false counts as true in a condition, so the content is compared
    // rather than tested.
    EXPECT_EQ(flag.boolean(), false);
    EXPECT_FALSE(flag.integer());
    EXPECT_FALSE(flag.number());

    const DefaultsValue list(DefaultsValue::List{1});
    EXPECT_EQ(list.list(), DefaultsValue::List{1});
    EXPECT_FALSE(list.map());
}

TEST(DefaultsValue, IntegersStayExactAndRealsConvertOnlyWhenIntegral) {
    // This number has no exact double, so a detour through double would change it.
    const std::int64_t large = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(DefaultsValue(large).integer(), large);
    EXPECT_EQ(DefaultsValue(3).number(), 3.0);

    EXPECT_EQ(DefaultsValue(4.0).integer(), 4);
    EXPECT_EQ(DefaultsValue(-2.0).integer(), -2);
    EXPECT_FALSE(DefaultsValue(4.5).integer());
    // 2^63 is one past the largest signed 64-bit integer and gives nothing, while -2^63 below is
    // exactly the smallest and converts.
    EXPECT_FALSE(DefaultsValue(9223372036854775808.0).integer());
    EXPECT_EQ(DefaultsValue(-9223372036854775808.0).integer(),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(DefaultsValue(std::numeric_limits<double>::quiet_NaN()).integer());
    EXPECT_FALSE(DefaultsValue(std::numeric_limits<double>::infinity()).integer());
}

TEST(DefaultsValue, EqualityKeepsKindsApart) {
    EXPECT_NE(DefaultsValue(4), DefaultsValue(4.0));
    EXPECT_NE(DefaultsValue("QQ=="), DefaultsValue(DefaultsValue::Bytes{0x41}));
    EXPECT_EQ(DefaultsValue(DefaultsValue::Map{{"a", DefaultsValue::List{1, "x"}}}),
              DefaultsValue(DefaultsValue::Map{{"a", DefaultsValue::List{1, "x"}}}));
}
