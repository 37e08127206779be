/*
 * Tests the Option value type: colour normalising, ids, default weight and enabled state, JSON in
 * both directions, validity, equality and description. Most tests walk a table of cases. A
 * recurring point is the difference between a field that was set and its effective value: an unset
 * weight reads as 1 and an unset enabled as true, yet encoding leaves both out. Decoding is tried
 * through the throwing decoder and through Option::fromJson, which returns nullopt instead.
 */
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Weightable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace ZerezozuCore;

// Checked at compile time: if Option stops meeting the concept, this file no longer builds.
static_assert(Weightable<Option>);

namespace {

// Lets a DecodingError escape, which suits tests that expect success. Those that expect failure
// have to catch it.
Option decoded(std::string_view json) {
    return JsonDecoder{}.decode<Option>(json);
}

// Returns the kind of error that decoding throws. If nothing is thrown, ADD_FAILURE has already
// failed the test and the final return only supplies a value, so a row expecting DataCorrupted
// cannot pass by accident.
DecodingError::Kind optionDecodingFailure(std::string_view json) {
    try {
        decoded(json);
    } catch (const DecodingError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "decoded without error: " << json;
    return DecodingError::Kind::DataCorrupted;
}

// True for an empty string as well, so the caller checks the length separately.
bool isUpperHex(std::string_view text) {
    return text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

} // namespace

// Outer "#"s are left out of the count, and the count picks the rule. Three or six characters get
// one leading "#"; four lose their first and eight their first two, so "8F00" becomes "#F00" and
// "80FF0000" becomes "#FF0000". Other lengths are kept as written. Nothing checks for hex digits,
// which is why "red" turns into "#red".
TEST(OptionColorTest, NormalisesOnEveryWrite) {
    struct Case {
        std::optional<std::string> incoming;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {"#ABC", "#ABC"},
        {"abc", "#abc"},
        {"##FF0000#", "#FF0000"},
        {"80FF0000", "#FF0000"},
        {"8F00", "#F00"},
        {"#12345", "#12345"},
        {"", ""},
        {"#", "#"},
        {"red", "#red"},
        {"#a#b", "#a#b"},           // a "#" inside stays and counts: 3 characters
        {"##12345##", "##12345##"}, // other lengths keep even their "#"s
        {std::nullopt, std::nullopt},
        // Counted as user-perceived characters, not bytes: each "é" here is e + U+0301.
        {"e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81",
         "#e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"},
        {"\xF0\x9F\x94\xB4\xF0\x9F\x94\xB4\xF0\x9F\x94\xB4",
         "#\xF0\x9F\x94\xB4\xF0\x9F\x94\xB4\xF0\x9F\x94\xB4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.incoming.value_or("<absent>"));
        EXPECT_EQ(Option::normalizedColor(c.incoming), c.stored);
        // The same expectation is applied to the static function, the initialiser, the setter and
        // the decoder, so no way of writing a colour can skip the rule.
        EXPECT_EQ(Option({.name = "A", .color = c.incoming}).color(), c.stored);

        // Starts with a colour already set, so the absent case shows that setColor(nullopt) clears
        // the old value.
        Option option({.name = "A", .color = "#000"});
        option.setColor(c.incoming);
        EXPECT_EQ(option.color(), c.stored);

        if (c.incoming) {
            Json json = {{"name", "A"}, {"color", *c.incoming}};
            EXPECT_EQ(decoded(json.dump()).color(), c.stored);
        }
    }
}

// The plain getters report true and 1 while the AsSet ones stay empty. Encoding follows the stored
// state, so the text holds just the id and the name.
TEST(OptionTest, DecodedFromNameOnlyTakesTheDefaultsAndWritesThemBackOut) {
    const Option option = decoded(R"({"name":"A"})");
    EXPECT_TRUE(option.enabled());
    EXPECT_EQ(option.weight(), 1.0f);
    EXPECT_EQ(option.enabledAsSet(), std::nullopt);
    EXPECT_EQ(option.weightAsSet(), std::nullopt);
    EXPECT_EQ(option.color(), std::nullopt);
    // 36 characters with a hyphen at index 8 is the text form of a UUID. The size is an ASSERT
    // because the index is read next.
    ASSERT_EQ(option.id().size(), 36u);
    EXPECT_EQ(option.id()[8], '-');
    EXPECT_EQ(option.toJson(), R"({"id":")" + option.id() + R"(","name":"A"})");
}

// A null id counts as missing, and each decode makes a new one. A null name is an error instead,
// as the failure table below shows.
TEST(OptionTest, NullIdIsReplacedByAFullUuid) {
    const Option first = decoded(R"({"id":null,"name":"A"})");
    const Option second = decoded(R"({"id":null,"name":"A"})");
    EXPECT_EQ(first.id().size(), 36u);
    EXPECT_NE(first.id(), second.id());
}

// An id made by the initialiser has 8 hex digits, unlike the 36-character one made by decoding, so
// code must not assume a single id length.
TEST(OptionTest, InitialiserWithoutIdMakesAnEightDigitId) {
    const Option first({.name = "A"});
    const Option second({.name = "A"});
    EXPECT_EQ(first.id().size(), 8u);
    EXPECT_TRUE(isUpperHex(first.id())) << first.id();
    EXPECT_NE(first.id(), second.id());
    EXPECT_EQ(Option({.id = "given", .name = "A"}).id(), "given");
}

// The text is compared exactly, so key order matters: id, name, color, enabled, weight. That
// differs from the initialiser, where color comes last. Weights use the shortest form: 0.1f is
// written as 0.1, without the extra digits it would show when widened to double, and 2.0f as 2.
TEST(OptionTest, EncodesSetFieldsInDeclaredOrder) {
    struct Case {
        Option option;
        std::string json;
    };
    const Case cases[] = {
        {Option({.id = "X", .name = "N"}), R"({"id":"X","name":"N"})"},
        {Option({.id = "X", .name = "N", .enabled = false, .weight = 0.5f, .color = "abc"}),
         R"({"id":"X","name":"N","color":"#abc","enabled":false,"weight":0.5})"},
        {Option({.id = "X", .name = "N", .weight = 0.1f}), R"({"id":"X","name":"N","weight":0.1})"},
        {Option({.id = "X", .name = "N", .weight = 2.0f}), R"({"id":"X","name":"N","weight":2})"},
        {Option({.id = "X", .name = "N", .enabled = true, .weight = 1.0f}),
         R"({"id":"X","name":"N","enabled":true,"weight":1})"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.option.toJson(), c.json);
        // And reads back to the same stored values.
        const std::optional<Option> back = Option::fromJson(c.json);
        // Stops here on failure, since the next lines dereference the optional.
        ASSERT_TRUE(back);
        EXPECT_EQ(back->weightAsSet(), c.option.weightAsSet());
        EXPECT_EQ(back->enabledAsSet(), c.option.enabledAsSet());
        EXPECT_EQ(back->toJson(), c.json);
    }
}

// Setting a default value still stores it, so both keys appear in the JSON. Equality looks at
// effective values, so the untouched copy still matches.
TEST(OptionTest, SettingTheDefaultWeightIsRememberedButStillEqual) {
    Option option({.id = "X", .name = "N"});
    const Option before = option;
    option.setWeight(1.0f);
    option.setEnabled(true);
    EXPECT_EQ(option.toJson(), R"({"id":"X","name":"N","enabled":true,"weight":1})");
    EXPECT_EQ(option, before);
}

// 10000 is above the limit of 9999, but decoding accepts it and only isValid() reports it. A
// caller that needs a usable weight has to ask.
TEST(OptionTest, DecodingDoesNotCheckTheWeightRange) {
    const Option option = decoded(R"({"name":"A","weight":10000})");
    EXPECT_EQ(option.weight(), 10000.0f);
    EXPECT_FALSE(option.isValid());
}

// A missing key, a null and a wrong type are three separate kinds. 1e300 is a proper JSON number
// that does not fit in a float, so it counts as corrupted data and not as a type mismatch.
TEST(OptionTest, DecodingFailures) {
    struct Case {
        const char *json;
        DecodingError::Kind kind;
    };
    const Case cases[] = {
        {R"({})", DecodingError::Kind::KeyNotFound},
        {R"({"name":null})", DecodingError::Kind::ValueNotFound},
        {R"({"name":1})", DecodingError::Kind::TypeMismatch},
        {R"({"name":"A","weight":"2"})", DecodingError::Kind::TypeMismatch},
        {R"({"name":"A","enabled":1})", DecodingError::Kind::TypeMismatch},
        {R"({"name":"A","color":255})", DecodingError::Kind::TypeMismatch},
        {R"({"id":7,"name":"A"})", DecodingError::Kind::TypeMismatch},
        {R"(["A"])", DecodingError::Kind::TypeMismatch},
        {R"({"name":"A","weight":1e300})", DecodingError::Kind::DataCorrupted},
        {R"(not json)", DecodingError::Kind::DataCorrupted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(optionDecodingFailure(c.json), c.kind);
        EXPECT_EQ(Option::fromJson(c.json), std::nullopt);
    }
}

TEST(OptionTest, MissingNameNamesTheKey) {
    try {
        decoded(R"({"id":"X"})");
        // Reached only if decoding did not throw.
        FAIL();
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.codingKey(), "name");
    }
}

// JSON has no way to write NaN, so encoding gives nullopt instead of broken text.
TEST(OptionTest, WeightThatCannotBeWrittenGivesNoJson) {
    const Option option({.name = "A", .weight = std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(option.toJson(), std::nullopt);
}

// The weight range is 0 to 9999 with both ends included, and an unset weight passes. Floats near
// 9999 are 1/1024 apart, so 9999.001f is stored as 9999.0009765625, the first value above the
// limit. An empty name fails whatever the weight.
TEST(OptionTest, Validity) {
    struct Case {
        std::string name;
        std::optional<float> weight;
        bool valid;
    };
    const Case cases[] = {
        {"A", std::nullopt, true},
        {" ", std::nullopt, true}, // no trimming
        {"", std::nullopt, false},
        {"", 1.0f, false},
        {"A", 0.0f, true},
        {"A", 9999.0f, true},
        {"A", 9999.001f, false},
        {"A", 10000.0f, false},
        {"A", -1.0f, false},
        {"A", std::numeric_limits<float>::quiet_NaN(), false},
        {"A", std::numeric_limits<float>::infinity(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("\"" + c.name + "\" " + (c.weight ? std::to_string(*c.weight) : "unset"));
        EXPECT_EQ(Option({.name = c.name, .weight = c.weight}).isValid(), c.valid);
    }
}

TEST(OptionTest, EqualityComparesEffectiveValues) {
    const Option base({.id = "X", .name = "N", .color = "#ABC"});
    struct Case {
        const char *what;
        Option other;
        bool equal;
    };
    const Case cases[] = {
        {"same", Option({.id = "X", .name = "N", .color = "#ABC"}), true},
        {"weight set to 1", Option({.id = "X", .name = "N", .weight = 1.0f, .color = "#ABC"}),
         true},
        {"enabled set to true", Option({.id = "X", .name = "N", .enabled = true, .color = "#ABC"}),
         true},
        {"colour normalised to the same", Option({.id = "X", .name = "N", .color = "ABC"}), true},
        {"other id", Option({.id = "Y", .name = "N", .color = "#ABC"}), false},
        {"other name", Option({.id = "X", .name = "M", .color = "#ABC"}), false},
        {"other weight", Option({.id = "X", .name = "N", .weight = 2.0f, .color = "#ABC"}), false},
        {"disabled", Option({.id = "X", .name = "N", .enabled = false, .color = "#ABC"}), false},
        {"other colour", Option({.id = "X", .name = "N", .color = "#ABD"}), false},
        {"no colour", Option({.id = "X", .name = "N"}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Compared both ways round, so that equality is also shown to be symmetric.
        EXPECT_EQ(base == c.other, c.equal);
        EXPECT_EQ(c.other == base, c.equal);
    }
}

// Shows at most the first six characters of the id: "ABCDEFGH" is cut to "ABCDEF", while "AB" is
// printed whole. The weight is the effective one, so an unset weight prints as 1.
TEST(OptionTest, Description) {
    EXPECT_EQ(Option({.id = "ABCDEFGH", .name = "N"}).description(), "[Option ABCDEF weight: 1]");
    EXPECT_EQ(Option({.id = "AB", .name = "N", .weight = 0.5f}).description(),
              "[Option AB weight: 0.5]");
}
