/*
 * Checks the decision type Zerezozu: its JSON form with current and older keys, the values its
 * initialiser fills in, copying, equality, hashing, tags and its text forms. The fixture pins the
 * clock to 1000 and the locale to en_US, so created values can be compared exactly. Decoding
 * leaves absent fields empty, whereas the initialiser and copy fill in an id, a language and
 * times. Equality ignores times, rank and record data, so tests that care about those compare the
 * fields or the encoded text.
 */
#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/Rankable.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/ZerezozuCore/Dates.h"

#include <functional>
#include <gtest/gtest.h>
#include <unordered_set>

using namespace ZerezozuCore;

// Fails the build, not a test run, if the decision stops meeting the concept.
static_assert(Rankable<Zerezozu>);

using ZerezozuCore::Testing::at;

namespace {

// Reads with the default settings, in which dates are plain numbers and no outside limits are set.
Zerezozu decoded(std::string_view json) {
    return JsonDecoder{}.decode<Zerezozu>(json);
}

std::string encoded(const Zerezozu &zerezozu) {
    return JsonEncoder{}.encode(zerezozu);
}

// Returns a copy of the error so that it outlives the handler; an empty result means that the text
// decoded. Exceptions of another type are not caught and fail the test directly.
std::optional<DecodingError> decodingFailure(std::string_view json) {
    try {
        decoded(json);
    } catch (const DecodingError &error) {
        return error;
    }
    return std::nullopt;
}

// Pins the clock and the locale, and puts the locale back afterwards.
class ZerezozuTest : public ::testing::Test {
protected:
    void SetUp() override { Locale::setCurrentForTesting("en_US"); }
    void TearDown() override { Locale::setCurrentForTesting(std::nullopt); }

    // As a fixture member it is in place before SetUp runs and is released after TearDown, so the
    // whole test body sees the fixed time.
    ScopedNow now{[] { return at(1000); }};
};

// Gives the id, the option's id, the language and the times explicitly, so that nothing comes from
// the clock, the locale or a generator and repeated calls return equal values. Tests call it again
// for a fresh reference instead of keeping one.
Zerezozu fullDecision() {
    Zerezozu zerezozu({
        .id = "Z",
        .icon = "\xF0\x9F\x8D\x94",
        .name = "N",
        .options = {Option({.id = "O", .name = "A"})},
        .tags = std::vector<std::string>{"T1"},
        .allowRepeats = true,
        .hideWeights = false,
        .language = "en",
        .createdAt = at(1.5),
        .updatedAt = at(2),
        .lastUsedAt = at(3),
        .rank = "0|hzzzzz:",
    });
    zerezozu.setRecordData(Bytes{1, 2, 3});
    return zerezozu;
}

} // namespace

TEST_F(ZerezozuTest, ConstantsForViews) {
    EXPECT_EQ(Zerezozu::resultPlaceholder, "???");
    EXPECT_EQ(Zerezozu::defaultIcon, "\U0001F914");
}

// The pinned clock and locale would offer values for the dates and the language, yet decoding must
// not use them: writing the decision back has to give the same three keys.
TEST_F(ZerezozuTest, MinimalObjectReadsWithoutDefaultsAndWritesThreeKeys) {
    const std::string json = R"({"id":"Z","name":"N","options":[]})";
    const Zerezozu zerezozu = decoded(json);
    EXPECT_EQ(zerezozu.icon(), std::nullopt);
    EXPECT_EQ(zerezozu.tags(), std::nullopt);
    EXPECT_EQ(zerezozu.language(), std::nullopt);
    EXPECT_EQ(zerezozu.createdAt(), std::nullopt);
    EXPECT_EQ(zerezozu.updatedAt(), std::nullopt);
    EXPECT_EQ(zerezozu.lastUsedAt(), std::nullopt);
    EXPECT_EQ(zerezozu.allowRepeats(), std::nullopt);
    EXPECT_EQ(zerezozu.hideWeights(), std::nullopt);
    EXPECT_EQ(zerezozu.rank(), std::nullopt);
    EXPECT_EQ(zerezozu.recordData(), std::nullopt);
    EXPECT_EQ(encoded(zerezozu), json);
}

TEST_F(ZerezozuTest, WritesEveryPresentFieldInKeyOrder) {
    // The text has the encoder's own key order, which differs from the order of the initialiser's
    // arguments. hide_weights is written although it is false, since only absent values are left
    // out.
    const std::string json =
        R"({"id":"Z","name":"N","options":[{"id":"O","name":"A"}],"icon":"🍔","tags":["T1"],)"
        R"("language":"en","rank":"0|hzzzzz:","allow_repeats":true,"hide_weights":false,)"
        R"("created_at":1.5,"updated_at":2,"last_used_at":3,"record_data":"AQID"})";
    EXPECT_EQ(encoded(fullDecision()), json);

    const Zerezozu back = decoded(json);
    EXPECT_EQ(back, fullDecision());
    // Equality does not look at times, rank or record data, so these are checked one by one; the
    // re-encoding at the end covers updatedAt as well.
    EXPECT_EQ(back.createdAt(), at(1.5));
    EXPECT_EQ(back.lastUsedAt(), at(3));
    EXPECT_EQ(back.rank(), "0|hzzzzz:");
    EXPECT_EQ(back.recordData(), (Bytes{1, 2, 3}));
    EXPECT_EQ(encoded(back), json);
}

TEST_F(ZerezozuTest, DatesFollowTheCodersForm) {
    const JsonCoderSettings iso = JsonCoderSettings::iso8601();
    const std::string json =
        R"({"id":"Z","name":"N","options":[],"created_at":"2001-01-01T00:01:00.000Z"})";
    const Zerezozu zerezozu = JsonDecoder(iso).decode<Zerezozu>(json);
    // Dates count seconds from the start of 2001, so one minute past that midnight is 60. The same
    // settings must be used for writing to get the text back.
    EXPECT_EQ(zerezozu.createdAt(), at(60));
    EXPECT_EQ(JsonEncoder(iso).encode(zerezozu), json);
}

TEST_F(ZerezozuTest, OlderKeysAreReadWhenTheCurrentOnesAreAbsentOrNull) {
    // The value and otherValue fields have to differ, because the winning key is recognised by
    // which of them is written back.
    struct Pair {
        const char *current;
        const char *legacy;
        const char *value;      // what the older key holds
        const char *otherValue; // what the current key holds
        const char *wrongType;
    };
    // The wrong types are chosen per field: a number for a boolean, a boolean or an array for a
    // date, a number for the data.
    const Pair pairs[] = {
        {"allow_repeats", "allowRepeats", "false", "true", R"("yes")"},
        {"hide_weights", "hideWeights", "true", "false", "1"},
        {"created_at", "createdAt", "10", "20", R"("yesterday")"},
        {"updated_at", "updatedAt", "10", "20", "true"},
        {"last_used_at", "lastUsedAt", "10", "20", "[]"},
        {"record_data", "recordData", R"("AQID")", R"("BAU=")", "5"},
    };
    // Left without its closing brace, which object adds after the members. Each member brings its
    // own leading comma, so they can be joined in either order: member("allow_repeats", "false")
    // gives ,"allow_repeats":false.
    const std::string head = R"({"id":"Z","name":"N","options":[])";
    const auto object = [&](std::string members) { return head + members + "}"; };
    const auto member = [](const char *key, const char *value) {
        return std::string(",\"") + key + "\":" + value;
    };
    for (const Pair &p : pairs) {
        SCOPED_TRACE(p.current);
        // Only the older key: read, and written back under the current key.
        EXPECT_EQ(encoded(decoded(object(member(p.legacy, p.value)))),
                  object(member(p.current, p.value)));
        // Both: the current key wins, whichever comes first.
        EXPECT_EQ(
            encoded(decoded(object(member(p.current, p.otherValue) + member(p.legacy, p.value)))),
            object(member(p.current, p.otherValue)));
        // The same two members the other way round, so that a reader which simply let the last or
        // the first key win would fail one of the two checks.
        EXPECT_EQ(
            encoded(decoded(object(member(p.legacy, p.value) + member(p.current, p.otherValue)))),
            object(member(p.current, p.otherValue)));
        // A null current key counts as absent.
        EXPECT_EQ(encoded(decoded(object(member(p.current, "null") + member(p.legacy, p.value)))),
                  object(member(p.current, p.value)));
        // A wrong type under either key fails, even beside a proper older value.
        const auto failure =
            decodingFailure(object(member(p.current, p.wrongType) + member(p.legacy, p.value)));
        // Stops before the empty optional is dereferenced in case the text decoded after all.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), DecodingError::Kind::TypeMismatch);
        // Without the current key the older one is really read, so its wrong type has to be
        // reported and not passed over as absent.
        const auto legacyFailure = decodingFailure(object(member(p.legacy, p.wrongType)));
        ASSERT_TRUE(legacyFailure);
        EXPECT_EQ(legacyFailure->kind(), DecodingError::Kind::TypeMismatch);
    }
}

TEST_F(ZerezozuTest, OlderKeysGiveTheFieldValues) {
    const Zerezozu zerezozu =
        decoded(R"({"id":"Z","name":"N","options":[],"allowRepeats":false,"createdAt":5})");
    // Reads the fields directly, since the round trips above would not notice two mistakes in
    // reading and writing that cancel out.
    EXPECT_EQ(zerezozu.allowRepeats(), false);
    EXPECT_EQ(zerezozu.createdAt(), at(5));
}

TEST_F(ZerezozuTest, DecodingFailuresFailTheWholeDecision) {
    struct Case {
        const char *json;
        DecodingError::Kind kind;
        const char *path;
    };
    // A missing key is reported at the object that should hold it, so its path is empty, while a
    // null or a wrong type is reported at the key itself. Inside arrays the path includes the
    // index: the first option is fine without an id, and the second fails for lack of a name at
    // "Index 1". One bad option or tag fails the whole decision.
    const Case cases[] = {
        {R"({"name":"N","options":[]})", DecodingError::Kind::KeyNotFound, "[]"},
        {R"({"id":null,"name":"N","options":[]})", DecodingError::Kind::ValueNotFound, R"(["id"])"},
        {R"({"id":"Z","options":[]})", DecodingError::Kind::KeyNotFound, "[]"},
        {R"({"id":"Z","name":"N"})", DecodingError::Kind::KeyNotFound, "[]"},
        {R"({"id":"Z","name":"N","options":null})", DecodingError::Kind::ValueNotFound,
         R"(["options"])"},
        {R"({"id":"Z","name":"N","options":{}})", DecodingError::Kind::TypeMismatch,
         R"(["options"])"},
        {R"({"id":"Z","name":"N","options":[{"name":"A"},{"id":"B"}]})",
         DecodingError::Kind::KeyNotFound, R"(["options", "Index 1"])"},
        {R"({"id":"Z","name":"N","options":[],"tags":[1]})", DecodingError::Kind::TypeMismatch,
         R"(["tags", "Index 0"])"},
        {R"({"id":"Z","name":"N","options":[],"icon":1})", DecodingError::Kind::TypeMismatch,
         R"(["icon"])"},
        {R"({"id":"Z","name":"N","options":[],"rank":2})", DecodingError::Kind::TypeMismatch,
         R"(["rank"])"},
        {R"({"id":"Z","name":"N","options":[],"record_data":"**"})",
         DecodingError::Kind::DataCorrupted, R"(["record_data"])"},
        {R"([])", DecodingError::Kind::TypeMismatch, "[]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto failure = decodingFailure(c.json);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), c.kind);
        // The path is compared in its printed form, which covers the order of the keys and the
        // indexes as well.
        EXPECT_EQ(failure->codingPath().description(), c.path);
    }
}

TEST_F(ZerezozuTest, InitialiserFillsInIdLanguageAndOneInstant) {
    const Zerezozu zerezozu({.name = "Lunch", .options = {}});
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens, 36 characters. The next check
    // searches for lowercase digits, so the id must be in uppercase.
    EXPECT_EQ(zerezozu.id().size(), 36u);
    EXPECT_EQ(zerezozu.id().find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(zerezozu.language(), "en");
    EXPECT_EQ(zerezozu.createdAt(), at(1000));
    // Neither time was given and the clock stands at 1000, so both must be exactly that;
    // lastUsedAt stays empty because nothing has used the decision yet.
    EXPECT_EQ(zerezozu.updatedAt(), at(1000));
    EXPECT_EQ(zerezozu.lastUsedAt(), std::nullopt);
    EXPECT_EQ(zerezozu.rank(), std::nullopt);
    EXPECT_EQ(zerezozu.tags(), std::nullopt);
    EXPECT_EQ(zerezozu.recordData(), std::nullopt);
    // Ids are generated anew for each decision, even under a pinned clock.
    EXPECT_NE(Zerezozu({.name = "Lunch"}).id(), zerezozu.id());
}

TEST_F(ZerezozuTest, InitialiserKeepsWhatIsGiven) {
    const Zerezozu given = fullDecision();
    EXPECT_EQ(given.id(), "Z");
    EXPECT_EQ(given.icon(), "\xF0\x9F\x8D\x94");
    EXPECT_EQ(given.language(), "en");
    EXPECT_EQ(given.createdAt(), at(1.5));
    EXPECT_EQ(given.updatedAt(), at(2));
    EXPECT_EQ(given.lastUsedAt(), at(3));
    EXPECT_EQ(given.rank(), "0|hzzzzz:");

    const Zerezozu onlyCreated({.name = "N", .createdAt = at(5)});
    EXPECT_EQ(onlyCreated.createdAt(), at(5));
    // A given creation time is not carried over to updatedAt, which falls back to the clock by
    // itself.
    EXPECT_EQ(onlyCreated.updatedAt(), at(1000));
}

TEST_F(ZerezozuTest, LanguageTagOfTheCurrentLocale) {
    struct Case {
        const char *locale;
        const char *tag;
    };
    // The region is dropped, but for Chinese it decides the script: TW gives Hant. A script named
    // in the locale is kept, as in sr-Latn, and the C locale falls back to English.
    const Case cases[] = {{"en_US", "en"},
                          {"de_DE", "de"},
                          {"zh_TW", "zh-Hant"},
                          {"sr_Latn_RS", "sr-Latn"},
                          {"C", "en"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // Must come before the decision is built, because the initialiser reads the locale at that
        // moment. TearDown clears the last override.
        Locale::setCurrentForTesting(c.locale);
        EXPECT_EQ(Zerezozu({.name = "N"}).language(), c.tag);
    }
}

TEST_F(ZerezozuTest, CopyIsANewDecisionWithTheSameContent) {
    Zerezozu source = fullDecision();
    // Makes both flags true, so neither can pass the checks below by being a default false.
    source.setHideWeights(true);
    const Zerezozu copy = source.copy();
    EXPECT_NE(copy.id(), source.id());
    EXPECT_EQ(copy.id().size(), 36u);
    EXPECT_EQ(copy.icon(), source.icon());
    EXPECT_EQ(copy.name(), source.name());
    EXPECT_EQ(copy.options(), source.options());
    // The decision gets a new id, but its options keep theirs.
    EXPECT_EQ(copy.options().front().id(), "O");
    EXPECT_EQ(copy.allowRepeats(), true);
    EXPECT_EQ(copy.hideWeights(), true);
    EXPECT_EQ(copy.language(), "en");
    // From here on, what belongs to the original alone is dropped: tags, rank, last use and record
    // data. The times come from the clock, 1000, and not from the source's 1.5 and 2.
    EXPECT_EQ(copy.tags(), std::nullopt);
    EXPECT_EQ(copy.rank(), std::nullopt);
    EXPECT_EQ(copy.lastUsedAt(), std::nullopt);
    EXPECT_EQ(copy.recordData(), std::nullopt);
    EXPECT_EQ(copy.createdAt(), at(1000));
    EXPECT_EQ(copy.updatedAt(), at(1000));
    // The source has the tag T1 and the copy has none, which is enough to make them unequal.
    EXPECT_NE(copy, source);
}

TEST_F(ZerezozuTest, CopyOfADecisionWithoutLanguageTakesTheCurrentOne) {
    Zerezozu source = decoded(R"({"id":"Z","name":"N","options":[]})");
    // Changed after decoding, so the result can come only from copy; the source itself still has
    // no language.
    Locale::setCurrentForTesting("zh_CN");
    EXPECT_EQ(source.copy().language(), "zh-Hans");
}

TEST_F(ZerezozuTest, EqualityIgnoresBookkeepingOnly) {
    struct Case {
        const char *what;
        // Changes one aspect of a fresh full decision, so the rows cannot affect each other.
        std::function<void(Zerezozu &)> change;
        bool equal;
    };
    // The first five rows change bookkeeping fields and must stay equal. An option without a
    // weight equals one with weight 1, so writing out that default is no difference. The remaining
    // rows change content, and each must be noticed.
    const Case cases[] = {
        {"updatedAt", [](Zerezozu &z) { z.setUpdatedAt(at(99)); }, true},
        {"createdAt", [](Zerezozu &z) { z.setCreatedAt(std::nullopt); }, true},
        {"lastUsedAt", [](Zerezozu &z) { z.setLastUsedAt(at(99)); }, true},
        {"rank", [](Zerezozu &z) { z.setRank("1|000"); }, true},
        {"recordData", [](Zerezozu &z) { z.setRecordData(Bytes{9}); }, true},
        {"option weight set to 1",
         [](Zerezozu &z) { z.setOptions({Option({.id = "O", .name = "A", .weight = 1.0f})}); },
         true},
        {"icon", [](Zerezozu &z) { z.setIcon(std::nullopt); }, false},
        {"name", [](Zerezozu &z) { z.setName("M"); }, false},
        {"tag added", [](Zerezozu &z) { z.addTag("T2"); }, false},
        {"tags emptied", [](Zerezozu &z) { z.removeTag("T1"); }, false},
        {"empty vs absent tags", [](Zerezozu &z) { z.setTags(std::vector<std::string>{}); }, false},
        {"allowRepeats", [](Zerezozu &z) { z.setAllowRepeats(std::nullopt); }, false},
        {"hideWeights", [](Zerezozu &z) { z.setHideWeights(true); }, false},
        {"language", [](Zerezozu &z) { z.setLanguage("de"); }, false},
        {"option colour",
         [](Zerezozu &z) { z.setOptions({Option({.id = "O", .name = "A", .color = "#FFF"})}); },
         false},
        {"option added",
         [](Zerezozu &z) {
             z.setOptions({Option({.id = "O", .name = "A"}), Option({.id = "P", .name = "B"})});
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Zerezozu changed = fullDecision();
        c.change(changed);
        EXPECT_EQ(changed == fullDecision(), c.equal);
        // Checked in both directions, as equality has to be symmetric.
        EXPECT_EQ(fullDecision() == changed, c.equal);
    }
}

TEST_F(ZerezozuTest, ACopyGivenOtherOptionsLeavesTheOriginalsAsTheyWere) {
    const Zerezozu original = fullDecision();
    Zerezozu copy = original;
    // Assigning through the copy must not reach the original, whatever the two may share
    // internally.
    copy.setOptions({Option({.id = "P", .name = "B"})});
    EXPECT_EQ(original.options(), fullDecision().options());
    EXPECT_EQ(copy.options().at(0).name(), "B");
    EXPECT_FALSE(copy == original);
    copy.setOptions({});
    EXPECT_TRUE(copy.options().empty());
}

TEST_F(ZerezozuTest, HashesByIdAlone) {
    Zerezozu renamed = fullDecision();
    renamed.setName("Other");
    const std::hash<Zerezozu> hash;
    // The two decisions are not equal, since their names differ, but share a hash. That is
    // allowed; what must hold is the reverse, that equal decisions hash the same. Hashing the id
    // alone keeps this true when fields that equality ignores change.
    EXPECT_EQ(hash(renamed), hash(fullDecision()));

    std::unordered_set<Zerezozu> set{fullDecision()};
    Zerezozu used = fullDecision();
    used.setLastUsedAt(at(500));
    // Found, because the id gives the same hash and equality ignores lastUsedAt. The renamed
    // decision reaches the same bucket but fails the comparison there, so it is not found.
    EXPECT_EQ(set.count(used), 1u);
    EXPECT_EQ(set.count(renamed), 0u);
}

TEST_F(ZerezozuTest, TagOperations) {
    Zerezozu zerezozu({.name = "N"});
    EXPECT_FALSE(zerezozu.hasTag("A"));

    zerezozu.removeTag("A");
    // Removing from a decision without tags leaves them absent and does not create an empty list,
    // which would be written to JSON as a new key.
    EXPECT_EQ(zerezozu.tags(), std::nullopt);

    zerezozu.addTag("A");
    EXPECT_EQ(zerezozu.tags(), (std::vector<std::string>{"A"}));
    // Adding a tag that is already there changes nothing; a new one goes to the end.
    zerezozu.addTag("A");
    zerezozu.addTag("B");
    EXPECT_EQ(zerezozu.tags(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(zerezozu.hasTag("B"));

    // Setting the list directly does not remove duplicates, so A can occur twice. The removal then
    // has to take out both and keep the order of the rest.
    zerezozu.setTags(std::vector<std::string>{"A", "B", "A", "C"});
    zerezozu.removeTag("A");
    EXPECT_EQ(zerezozu.tags(), (std::vector<std::string>{"B", "C"}));
    zerezozu.removeTag("B");
    zerezozu.removeTag("C");
    // Taking away the last tag leaves an empty list, not an absent one.
    EXPECT_EQ(zerezozu.tags(), std::vector<std::string>{});
    EXPECT_FALSE(zerezozu.hasTag("C"));
}

TEST_F(ZerezozuTest, PlainText) {
    EXPECT_EQ(Zerezozu({.name = "Lunch"}).plainText(), "# Lunch\n");
    const Zerezozu zerezozu(
        {.name = "Lunch",
         .options = {Option({.name = "Noodles"}), Option({.name = "", .enabled = false}),
                     Option({.name = "Rice", .weight = 10000.0f})}});
    // The title line ends with a newline, and the options are joined by newlines with none after
    // the last. A disabled option with an empty name still takes its line, hence the blank one
    // between Noodles and Rice, and weights are not shown.
    EXPECT_EQ(zerezozu.plainText(), "# Lunch\nNoodles\n\nRice");
}

TEST_F(ZerezozuTest, Description) {
    Zerezozu zerezozu(
        {.id = "ABCDEFGHIJ", .name = "N", .allowRepeats = true, .updatedAt = at(0), .rank = "0|a"});
    // The initialiser filled the language in from the locale, so it has to be cleared afterwards
    // to show the nil form.
    zerezozu.setLanguage(std::nullopt);
    // The id is cut to its first six characters, and time 0 prints as the start of 2001 in UTC.
    EXPECT_EQ(zerezozu.description(), "[Zerezozu id: ABCDEF rank: 0|a language: nil modified: "
                                      "2001-01-01 00:00:00 +0000 allowRepeats: true hideWeights: "
                                      "nil]");
    // Swaps which optional fields are present, so that both forms of the rank, language, time and
    // hideWeights are covered between the two texts.
    zerezozu.setUpdatedAt(std::nullopt);
    zerezozu.setRank(std::nullopt);
    zerezozu.setLanguage("en");
    zerezozu.setHideWeights(false);
    EXPECT_EQ(zerezozu.description(), "[Zerezozu id: ABCDEF rank: nil language: en modified: nil "
                                      "allowRepeats: true hideWeights: false]");
}

// Text from outside the app is read with a limit on a decision's options that no user reaches,
// so that a file made of hundreds of thousands of options is refused before they are read; the
// app's own files, read without limits, keep whatever the user made.
TEST_F(ZerezozuTest, ADecisionFromOutsideHoldsAtMostTenThousandOptions) {
    // Puts a comma before every option but the first: for 2 it gives [{"name":"x"},{"name":"x"}]
    // as the options.
    const auto text = [](std::size_t options) {
        std::string decision = R"({"id":"A","name":"Many","options":[)";
        for (std::size_t index = 0; index < options; ++index) {
            decision += index == 0 ? R"({"name":"x"})" : R"(,{"name":"x"})";
        }
        return decision + "]}";
    };
    const std::size_t limit = JsonCoderSettings::outsideLimits.maximumOptions;
    // The tests below follow the constant, so this line alone pins its value.
    ASSERT_EQ(limit, 10'000U);
    const JsonDecoder outside(JsonCoderSettings().fromOutside());
    // Exactly the limit is still accepted, and one more is refused below. The default decoder on
    // the next line reads that same longer text, which shows that the limit comes from
    // fromOutside.
    EXPECT_EQ(outside.decode<Zerezozu>(text(limit)).options().size(), limit);
    EXPECT_EQ(JsonDecoder().decode<Zerezozu>(text(limit + 1)).options().size(), limit + 1);
    for (const std::size_t count : {limit + 1, std::size_t{290'000}}) {
        SCOPED_TRACE(count);
        try {
            outside.decode<Zerezozu>(text(count));
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
            // The path ends at "options" without an index: the list as a whole is refused, not its
            // first surplus element.
            EXPECT_EQ(error.codingPath().elements(),
                      std::vector<CodingPath::Element>{std::string("options")});
            // The message must give the full number of options in the text, for example 290000,
            // and not just the count at which the limit was passed.
            EXPECT_NE(error.debugDescription().find(std::to_string(count) + " options"),
                      std::string::npos)
                << error.debugDescription();
        }
    }
}
