/*
 * Checks the sort types of a list of decisions: their JSON form, their equality, and the order
 * they produce. The comparison is tested pair by pair in both directions, then through a stable
 * sort, and finally against the faster sort that keeps collation keys, which must give the same
 * list. Name order depends on the current locale, which is global state, so the tests that compare
 * set it first and clear it afterwards. Short helpers build decisions from a name, three dates and
 * a rank.
 */
#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/StableSort.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/ZerezozuCore/Dates.h"

#include <gtest/gtest.h>
#include <unordered_set>

using namespace ZerezozuCore;

using ZerezozuCore::Testing::at;

namespace {

const SortOrder forward = SortOrder::forward;
const SortOrder reverse = SortOrder::reverse;

// Returns the error so that a test can look at its kind and path. No value means that the text was
// read successfully, and an exception of another type passes through and fails the test.
std::optional<DecodingError> sortTypeDecodingFailure(std::string_view json) {
    try {
        JsonDecoder{}.decode<SortType>(json);
    } catch (const DecodingError &error) {
        return error;
    }
    return std::nullopt;
}

// The cases below fill this by position, so the order name, created, updated, last used, rank must
// stay. Changing it would silently give the dates another meaning, as all three have the same
// type.
struct Dated {
    std::string name;
    std::optional<Date> createdAt = std::nullopt;
    std::optional<Date> updatedAt = std::nullopt;
    std::optional<Date> lastUsedAt = std::nullopt;
    std::optional<std::string> rank = std::nullopt;
};

Zerezozu make(const Dated &d) {
    Zerezozu zerezozu({.name = d.name, .rank = d.rank});
    zerezozu.setCreatedAt(d.createdAt);
    zerezozu.setUpdatedAt(d.updatedAt);
    zerezozu.setLastUsedAt(d.lastUsedAt);
    return zerezozu;
}

// The JSON form names both kind and direction, so it serves as a readable label and as an
// independent measure of equality.
std::string describe(const SortType &sortType) {
    return JsonEncoder{}.encode(sortType);
}

// The locale is fixed because collation differs between languages, and it is cleared again so that
// later tests do not inherit it.
class SortTypeCompareTest : public ::testing::Test {
protected:
    void SetUp() override { Locale::setCurrentForTesting("en_US"); }
    void TearDown() override { Locale::setCurrentForTesting(std::nullopt); }
};

} // namespace

TEST(SortTypeTest, JsonForm) {
    struct Case {
        SortType sortType;
        const char *json;
    };
    const Case cases[] = {
        {SortType::name(forward), R"({"name":{"_0":{"forward":{}}}})"},
        {SortType::name(reverse), R"({"name":{"_0":{"reverse":{}}}})"},
        {SortType::createdAt(forward), R"({"createdAt":{"_0":{"forward":{}}}})"},
        {SortType::updatedAt(reverse), R"({"updatedAt":{"_0":{"reverse":{}}}})"},
        {SortType::lastUsedAt(forward), R"({"lastUsedAt":{"_0":{"forward":{}}}})"},
        {SortType::custom(), R"({"custom":{}})"},
    };
    for (const Case &c : cases) {
        // The exact text is compared, so spacing and nesting are part of the form. The direction
        // is itself an object with one empty member, not a string.
        EXPECT_EQ(JsonEncoder{}.encode(c.sortType), c.json);
        EXPECT_EQ(JsonDecoder{}.decode<SortType>(c.json), c.sortType) << c.json;
    }
}

TEST(SortTypeTest, ReadingIgnoresWhatDoesNotCount) {
    // The payload of custom is not looked into, and unknown keys are skipped at the top level as
    // well as beside _0 and inside the direction.
    EXPECT_EQ(JsonDecoder{}.decode<SortType>(R"({"custom":{"_0":1},"other":2})"),
              SortType::custom());
    EXPECT_EQ(JsonDecoder{}.decode<SortType>(R"({"name":{"_0":{"reverse":{"x":1}},"y":2}})"),
              SortType::name(reverse));
}

TEST(SortTypeTest, ReadingNeedsExactlyOneCase) {
    // Only known, exactly spelled keys are counted. The object with two cases has two, while the
    // empty one, the unknown key and the capitalised Name all count as none, and each gives the
    // same error.
    const char *const texts[] = {
        R"({})",
        R"({"name":{"_0":{"forward":{}}},"custom":{}})",
        R"({"other":{}})",
        R"({"Name":{"_0":{"forward":{}}}})",
    };
    for (const char *json : texts) {
        SCOPED_TRACE(json);
        const auto failure = sortTypeDecodingFailure(json);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), DecodingError::Kind::TypeMismatch);
        EXPECT_EQ(failure->type(), "SortType");
        EXPECT_EQ(failure->debugDescription(), "Invalid number of keys found, expected one.");
    }
}

TEST(SortTypeTest, ReadingFailsOnABadPayloadOrOrder) {
    struct Case {
        const char *json;
        DecodingError::Kind kind;
        const char *path;
    };
    // The path shows how far reading got. A missing _0 is reported at name, the object that lacks
    // it, while a bad value of _0 is reported at _0 itself. A null there counts as a missing
    // value, but a null payload of custom is a wrong type.
    const Case cases[] = {
        {R"({"custom":null})", DecodingError::Kind::TypeMismatch, R"(["custom"])"},
        {R"({"custom":[]})", DecodingError::Kind::TypeMismatch, R"(["custom"])"},
        {R"({"name":{}})", DecodingError::Kind::KeyNotFound, R"(["name"])"},
        {R"({"name":{"_0":null}})", DecodingError::Kind::ValueNotFound, R"(["name", "_0"])"},
        {R"({"name":"forward"})", DecodingError::Kind::TypeMismatch, R"(["name"])"},
        {R"({"name":{"_0":"forward"}})", DecodingError::Kind::TypeMismatch, R"(["name", "_0"])"},
        {R"({"name":{"_0":0}})", DecodingError::Kind::TypeMismatch, R"(["name", "_0"])"},
        {R"({"name":{"_0":{}}})", DecodingError::Kind::TypeMismatch, R"(["name", "_0"])"},
        {R"({"name":{"_0":{"forward":{},"reverse":{}}}})", DecodingError::Kind::TypeMismatch,
         R"(["name", "_0"])"},
        {R"({"name":{"_0":{"forward":true}}})", DecodingError::Kind::TypeMismatch,
         R"(["name", "_0", "forward"])"},
        {R"("custom")", DecodingError::Kind::TypeMismatch, "[]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto failure = sortTypeDecodingFailure(c.json);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), c.kind);
        EXPECT_EQ(failure->codingPath().description(), c.path);
    }
}

TEST(SortTypeTest, Members) {
    EXPECT_EQ(SortType::defaultValue(), SortType::custom());
    // The custom order has no direction, so there is nothing to toggle and toggling returns it
    // unchanged.
    EXPECT_EQ(SortType::custom().order(), std::nullopt);
    EXPECT_EQ(SortType::lastUsedAt(reverse).order(), reverse);

    EXPECT_EQ(SortType::updatedAt(forward).toggled(), SortType::updatedAt(reverse));
    EXPECT_EQ(SortType::name(reverse).toggled(), SortType::name(forward));
    EXPECT_EQ(SortType::custom().toggled(), SortType::custom());

    // The kind leaves the direction out of account, unlike equality.
    EXPECT_TRUE(SortType::name(forward).isSameKind(SortType::name(reverse)));
    EXPECT_FALSE(SortType::name(forward).isSameKind(SortType::custom()));
    EXPECT_FALSE(SortType::createdAt(forward).isSameKind(SortType::updatedAt(forward)));
    EXPECT_TRUE(SortType::custom().isSameKind(SortType::custom()));
}

TEST(SortTypeTest, EqualityAndHashing) {
    const SortType all[] = {
        SortType::name(forward),       SortType::name(reverse),       SortType::createdAt(forward),
        SortType::createdAt(reverse),  SortType::updatedAt(forward),  SortType::updatedAt(reverse),
        SortType::lastUsedAt(forward), SortType::lastUsedAt(reverse), SortType::custom(),
    };
    std::unordered_set<SortType> set;
    for (const SortType &a : all) {
        for (const SortType &b : all) {
            // Goes through all 81 pairs: two values must be equal exactly when their JSON is. This
            // catches an equality that ignores the direction as well as one that ignores the kind.
            EXPECT_EQ(a == b, describe(a) == describe(b)) << describe(a) << " " << describe(b);
        }
        set.insert(a);
    }
    // All nine stay apart in the set, so none is taken for a duplicate of another.
    EXPECT_EQ(set.size(), std::size(all));
    EXPECT_EQ(std::hash<SortType>{}(SortType::custom()), std::hash<SortType>{}(SortType::custom()));
    EXPECT_EQ(set.count(SortType::name(reverse)), 1u);
}

TEST_F(SortTypeCompareTest, RulesPerSortType) {
    struct Case {
        const char *what;
        SortType sortType;
        Dated lhs;
        Dated rhs;
        // The expected answers for comparing lhs with rhs and then rhs with lhs. Both false means
        // a tie, where a stable sort keeps the given order; both true would be a contradiction and
        // does not occur.
        bool lhsFirst;
        bool rhsFirst;
    };
    // A missing date counts as older than any date. Equal dates fall back to the name in the same
    // direction as the dates. Custom order puts missing ranks first, then compares ranks by bytes,
    // so 0|Z comes before 0|a because Z is 5A and a is 61, although collation would say otherwise.
    // Equal or missing ranks fall back to the name, descending.
    const Case cases[] = {
        {"collation, not character codes",
         SortType::name(forward),
         {"apple"},
         {"Banana"},
         true,
         false},
        {"reverse names", SortType::name(reverse), {"apple"}, {"Banana"}, false, true},
        {"same name", SortType::name(forward), {"Tea"}, {"Tea"}, false, false},
        {"names ignore dates",
         SortType::name(forward),
         {"a", at(9), at(9), at(9)},
         {"b", at(1), at(1), at(1)},
         true,
         false},

        {"undated is oldest", SortType::createdAt(forward), {"z"}, {"a", at(1)}, true, false},
        {"undated goes last in reverse",
         SortType::createdAt(reverse),
         {"z"},
         {"a", at(1)},
         false,
         true},
        {"older first", SortType::createdAt(forward), {"z", at(1)}, {"a", at(2)}, true, false},
        {"created ignores other dates",
         SortType::createdAt(forward),
         {"z", at(1), at(9), at(9), "0|z"},
         {"a", at(2), at(1), at(1), "0|a"},
         true,
         false},

        {"equal change dates by name ascending",
         SortType::updatedAt(forward),
         {"a", std::nullopt, at(5)},
         {"b", std::nullopt, at(5)},
         true,
         false},
        {"equal change dates by name descending",
         SortType::updatedAt(reverse),
         {"a", std::nullopt, at(5)},
         {"b", std::nullopt, at(5)},
         false,
         true},
        {"both undated by name", SortType::updatedAt(forward), {"a"}, {"b"}, true, false},
        {"alike in every key",
         SortType::updatedAt(reverse),
         {"a", at(1), at(5)},
         {"a", at(2), at(5)},
         false,
         false},

        {"recently used first",
         SortType::lastUsedAt(reverse),
         {"z", std::nullopt, std::nullopt, at(9)},
         {"a", std::nullopt, std::nullopt, at(1)},
         true,
         false},
        {"never used last",
         SortType::lastUsedAt(reverse),
         {"a"},
         {"z", std::nullopt, std::nullopt, at(1)},
         false,
         true},

        {"ranks by text alone",
         SortType::custom(),
         {"a", at(1), at(1), at(1), "0|b"},
         {"z", at(9), at(9), at(9), "0|a"},
         false,
         true},
        {"ranks by bytes",
         SortType::custom(),
         {"a", {}, {}, {}, "0|Z"},
         {"a", {}, {}, {}, "0|a"},
         true,
         false},
        {"unranked before ranked",
         SortType::custom(),
         {"z"},
         {"a", {}, {}, {}, "0|0"},
         true,
         false},
        {"unranked by name descending", SortType::custom(), {"a"}, {"b"}, false, true},
        {"equal ranks by name descending",
         SortType::custom(),
         {"a", {}, {}, {}, "0|m"},
         {"b", {}, {}, {}, "0|m"},
         false,
         true},
        {"equal ranks and names",
         SortType::custom(),
         {"a", at(1), {}, {}, "0|m"},
         {"a", at(2), {}, {}, "0|m"},
         false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + describe(c.sortType));
        const Zerezozu lhs = make(c.lhs);
        const Zerezozu rhs = make(c.rhs);
        EXPECT_EQ(Zerezozu::compare(lhs, rhs, c.sortType), c.lhsFirst);
        // The reverse question is asked too, because a comparison that claims both directions at
        // once would pass a one-sided check.
        EXPECT_EQ(Zerezozu::compare(rhs, lhs, c.sortType), c.rhsFirst);
    }
}

TEST_F(SortTypeCompareTest, SortsAListWithTheStableSort) {
    const std::vector<Zerezozu> list = {
        make({"Banana", at(2), at(3), std::nullopt, "0|c"}),
        make({"apple", at(1), at(3), at(7), std::nullopt}),
        make({"cherry", std::nullopt, at(1), at(9), "0|b"}),
    };
    // Returns only the names after sorting, which is enough here because the three differ.
    const auto names = [&](const SortType &sortType) {
        const std::vector<Zerezozu> sorted =
            stableSorted(list, [&](const Zerezozu &lhs, const Zerezozu &rhs) {
                return Zerezozu::compare(lhs, rhs, sortType);
            });
        std::vector<std::string> result;
        for (const Zerezozu &zerezozu : sorted) {
            result.push_back(zerezozu.name());
        }
        return result;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(SortType::name(forward)), (Names{"apple", "Banana", "cherry"}));
    // cherry has no creation date and so counts as oldest, followed by day values 1 and 2.
    EXPECT_EQ(names(SortType::createdAt(forward)), (Names{"cherry", "apple", "Banana"}));
    // Banana and apple share the change date 3, so the names decide, descending like the dates,
    // and Banana comes first.
    EXPECT_EQ(names(SortType::updatedAt(reverse)), (Names{"Banana", "apple", "cherry"}));
    // The last-use dates are 9 and 7, and Banana, never used, goes to the end.
    EXPECT_EQ(names(SortType::lastUsedAt(reverse)), (Names{"cherry", "apple", "Banana"}));
    // apple has no rank and leads; then 0|b comes before 0|c.
    EXPECT_EQ(names(SortType::custom()), (Names{"apple", "cherry", "Banana"}));
}

// The sort by kept collation keys must give the list the pairwise comparison gives, ties, missing
// dates, equal and missing ranks (not a strict weak order) included.
TEST_F(SortTypeCompareTest, SortedMatchesTheStableSortByCompare) {
    std::vector<Zerezozu> list;
    // Chosen to be awkward for collation: upper and lower case, the same accented word in composed
    // and decomposed form, numbers, an empty name, and b listed twice so that whole names repeat.
    const std::string names[] = {"b",       "B",      "\u00E4pfel", "apfel", "a\u0308pfel",
                                 "item 10", "item 2", "",           "Zebra", "b"};
    // The differing cycles mix the missing values. For i = 10 the name is b again, the creation
    // date is missing because 10 divides by 5, the other two dates are at(1), and the rank is 0|2.
    // Ten names over 40 rounds give many ties.
    for (int i = 0; i < 40; ++i) {
        const auto optionalAt = [&](int modulo) -> std::optional<Date> {
            if (i % modulo == 0)
                return std::nullopt;
            return at(i % 3);
        };
        list.push_back(
            make({names[i % std::size(names)], optionalAt(5), optionalAt(7), optionalAt(4),
                  i % 6 == 0 ? std::nullopt
                             : std::optional<std::string>("0|" + std::to_string(i % 4))}));
    }
    // Names repeat in this list, so only the ids can show whether tied decisions kept their
    // places.
    const auto ids = [](const std::vector<Zerezozu> &decisions) {
        std::vector<std::string> result;
        for (const Zerezozu &zerezozu : decisions)
            result.push_back(zerezozu.id());
        return result;
    };
    for (const std::string locale : {"en_US", "sv_SE"}) {
        Locale::setCurrentForTesting(locale);
        for (const SortType &sortType :
             {SortType::name(forward), SortType::name(reverse), SortType::createdAt(forward),
              SortType::updatedAt(reverse), SortType::lastUsedAt(forward), SortType::custom()}) {
            // Since the comparison is not a strict weak order, std::sort may not be used with it.
            // The result also depends on the sorting steps themselves, which is why the expected
            // list comes from this particular stable sort.
            const auto expected = stableSorted(list, [&](const Zerezozu &lhs, const Zerezozu &rhs) {
                return Zerezozu::compare(lhs, rhs, sortType);
            });
            // Twice: the second sort reads the keys kept by the first.
            EXPECT_EQ(ids(Zerezozu::sorted(list, sortType)), ids(expected))
                << locale << " " << describe(sortType);
            EXPECT_EQ(ids(Zerezozu::sorted(list, sortType)), ids(expected))
                << locale << " " << describe(sortType);
        }
    }
}

TEST_F(SortTypeCompareTest, SortedSeesARenamedDecision) {
    std::vector<Zerezozu> list = {make({"a"}), make({"b"}), make({"c"})};
    const SortType byName = SortType::name(forward);
    // This first sort also lets the keys be kept, so the renaming that follows meets a decision
    // whose key is already there.
    EXPECT_EQ(Zerezozu::sorted(list, byName).front().name(), "a");
    // The list now reads d, b, c. A key left over from the old name would still put this decision
    // first instead of last.
    list[0].setName("d");
    Zerezozu copy = list[0];
    const std::vector<Zerezozu> sorted = Zerezozu::sorted(list, byName);
    EXPECT_EQ(sorted.back().name(), "d");
    // A copy made after the sort keeps its key; renaming it leaves the original's alone.
    copy = sorted.back();
    copy.setName("0");
    // Replaces c, so the list holds d, b and 0. If copy and original shared one key, renaming the
    // copy would move d or leave 0 in the wrong place.
    list[2] = copy;
    EXPECT_EQ(Zerezozu::sorted(list, byName).front().name(), "0");
    EXPECT_EQ(Zerezozu::sorted(list, byName).back().name(), "d");
}

TEST_F(SortTypeCompareTest, NaturalOrderIsByChangeDateThenName) {
    const Zerezozu undated = make({"z"});
    const Zerezozu early = make({"b", std::nullopt, at(1)});
    const Zerezozu lateA = make({"a", std::nullopt, at(2)});
    // The name and change date decide here: by bytes B would come before a, but collation puts a
    // first. The creation date, last use and rank are filled in to show that they have no say.
    const Zerezozu lateB = make({"B", at(0), at(2), at(0), "0|a"});
    EXPECT_TRUE(undated < early);
    EXPECT_FALSE(early < undated);
    EXPECT_TRUE(early < lateA);
    EXPECT_TRUE(lateA < lateB);
    EXPECT_FALSE(lateB < lateA);
    // Same name and same change date make a tie, even though one has a creation date and the other
    // does not.
    EXPECT_FALSE(lateA < make({"a", at(9), at(2)}));
}
