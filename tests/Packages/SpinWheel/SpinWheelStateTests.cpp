/*
 * Pins down the JSON form of the wheel state and the errors for input that does not fit it. A
 * state is an object with one known case key whose value is itself an object; only the selected
 * case reads a field from it. The tests go through the public encoder and decoder, and the failing
 * ones check the kind of the error and, where it matters, its coding path.
 */
#include "Packages/SpinWheel/Sources/Models/SpinWheelState.h"

#include <gtest/gtest.h>
#include <string>

using SpinWheel::SpinWheelState;
using ZerezozuCore::DecodingError;
using ZerezozuCore::JsonDecoder;
using ZerezozuCore::JsonEncoder;

namespace {

SpinWheelState decode(std::string_view json) {
    return JsonDecoder{}.decode<SpinWheelState>(json);
}

} // namespace

TEST(SpinWheelStateTest, EncodesEachCaseAsAnObjectWithOneCaseKeyAndDecodesItBack) {
    const struct {
        SpinWheelState state;
        const char *json;
    } cases[] = {
        {SpinWheelState::idle(), R"({"idle":{}})"},
        {SpinWheelState::spinning(), R"({"spinning":{}})"},
        {SpinWheelState::selected("A1"), R"({"selected":{"itemID":"A1"}})"},
        {SpinWheelState::selected(""), R"({"selected":{"itemID":""}})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // The encoded text is compared character by character, so added whitespace or a renamed
        // key fails even if the result would still decode.
        EXPECT_EQ(JsonEncoder{}.encode(c.state), c.json);
        EXPECT_EQ(decode(c.json), c.state);
    }
}

// Unknown keys are skipped at both levels: one beside the case key does not add to the count, and
// extra content inside the case object is not read.
TEST(SpinWheelStateTest, DecodesTheOneKnownCaseKeyWhateverItsObjectHolds) {
    EXPECT_EQ(decode(R"({"spinning":{"anything":[1,2]}})"), SpinWheelState::spinning());
    EXPECT_EQ(decode(R"({"idle":{},"unknown":true})"), SpinWheelState::idle());
    EXPECT_EQ(decode(R"({"selected":{"itemID":"B","extra":1}})"), SpinWheelState::selected("B"));
}

// Only known case keys are counted. An object holding just "other" therefore counts as zero and
// fails like an empty one, while two or three known keys fail for being too many.
TEST(SpinWheelStateTest, RefusesAnyNumberOfCaseKeysButOne) {
    for (const char *json : {"{}", R"({"idle":{},"spinning":{}})", R"({"other":{}})",
                             R"({"idle":{},"spinning":{},"selected":{"itemID":"A"}})"}) {
        SCOPED_TRACE(json);
        try {
            decode(json);
            // Reached only if decode did not throw; FAIL is fatal and leaves the test at once.
            FAIL() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::TypeMismatch);
            EXPECT_EQ(error.type(), "SpinWheelState");
            EXPECT_EQ(error.debugDescription(), "Invalid number of keys found, expected one.");
            EXPECT_TRUE(error.codingPath().empty());
        }
    }
}

// At the top level the path is empty, so nesting the state under a key is what shows that the path
// is carried into the error.
TEST(SpinWheelStateTest, TheCountErrorSitsAtTheContainersPath) {
    // Nested in a record, the error names where the state was.
    const ZerezozuCore::Json document = {{"state", ZerezozuCore::Json::object()}};
    const ZerezozuCore::JsonCoderSettings settings;
    const ZerezozuCore::JsonDocument parsed = ZerezozuCore::JsonDocument::fromJson(document);
    const ZerezozuCore::JsonValue root = parsed.root(settings);
    try {
        root.object().decode<SpinWheelState>("state");
        FAIL() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.codingPath().description(), R"(["state"])");
    }
}

// A missing itemID and one of the wrong type give different error kinds. A case value such as true
// or null is refused even for idle and spinning, which need nothing from it.
TEST(SpinWheelStateTest, SelectedNeedsItsItemIDAndEveryCaseNeedsAnObject) {
    const struct {
        const char *json;
        DecodingError::Kind kind;
    } cases[] = {
        {R"({"selected":{}})", DecodingError::Kind::KeyNotFound},
        {R"({"selected":{"itemID":7}})", DecodingError::Kind::TypeMismatch},
        {R"({"idle":true})", DecodingError::Kind::TypeMismatch},
        {R"({"spinning":null})", DecodingError::Kind::TypeMismatch},
        {R"(["idle"])", DecodingError::Kind::TypeMismatch},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        try {
            decode(c.json);
            FAIL() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), c.kind);
        }
    }
    // The loop has already shown that this input throws, so no FAIL is needed here. The missing
    // key is reported apart from the path, which stops at the object that lacks it.
    try {
        decode(R"({"selected":{}})");
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.codingKey(), "itemID");
        EXPECT_EQ(error.codingPath().description(), R"(["selected"])");
    }
}

TEST(SpinWheelStateTest, EqualityComparesCasesAndSelectedIDs) {
    EXPECT_EQ(SpinWheelState::selected("a"), SpinWheelState::selected("a"));
    EXPECT_NE(SpinWheelState::selected("a"), SpinWheelState::selected("b"));
    EXPECT_NE(SpinWheelState::idle(), SpinWheelState::spinning());
    EXPECT_NE(SpinWheelState::idle(), SpinWheelState::selected(""));
}
