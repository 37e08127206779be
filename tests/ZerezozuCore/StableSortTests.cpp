/*
 * Checks stableSort, which sorts a range in place, and stableSorted, which is given a container
 * and returns the sorted result. The first tests compare results under proper orderings, where
 * equal elements must keep their input order. Others pass predicates that are no ordering, for
 * which no particular order can be expected, so they ask just that the elements survive and that
 * none is compared in a moved-from state. Random input comes from generators with fixed seeds, so
 * a failing run repeats with the same data.
 */
#include "ZerezozuCore/StableSort.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using ZerezozuCore::stableSort;
using ZerezozuCore::stableSorted;

namespace {

// Equality covers both fields, so comparing two sorted vectors also shows whether equal keys
// changed places.
struct Keyed {
    int key;
    int sequence; // position before sorting
    bool operator==(const Keyed &) const = default;
};

// With ten possible keys, more than ten items must repeat some, which gives stability something to
// act on.
std::vector<Keyed> randomKeyed(std::size_t count, std::mt19937 &generator) {
    std::uniform_int_distribution<int> keys(0, 9);
    std::vector<Keyed> items;
    for (std::size_t i = 0; i < count; ++i)
        items.push_back({keys(generator), static_cast<int>(i)});
    return items;
}

TEST(StableSortTest, MatchesStdStableSortUnderAStrictWeakOrdering) {
    std::mt19937 generator(20240601);
    const auto byKey = [](const Keyed &a, const Keyed &b) { return a.key < b.key; };
    // One generator runs through all the sizes, so adding or moving a size changes the data of
    // those after it.
    for (std::size_t count : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 31u, 64u, 100u, 1000u}) {
        const std::vector<Keyed> items = randomKeyed(count, generator);
        std::vector<Keyed> expected = items;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        EXPECT_EQ(stableSorted(items, byKey), expected) << count << " items";
    }
}

TEST(StableSortTest, KeepsEqualElementsInTheirOrder) {
    std::vector<std::string> words{"pear", "fig", "apple", "kiwi", "plum", "date", "lime"};
    stableSort(words.begin(), words.end(),
               [](const std::string &a, const std::string &b) { return a.size() < b.size(); });
    // The five words of four letters come out in input order, between the single shorter and the
    // single longer word.
    EXPECT_EQ(words,
              (std::vector<std::string>{"fig", "pear", "kiwi", "plum", "date", "lime", "apple"}));
}

TEST(StableSortTest, NeverMovesAnElementForwardWithoutTheLessAnswer) {
    std::vector<int> items{5, 3, 9, 1, 7, 2, 8};
    const std::vector<int> original = items;
    // Answering false for both directions makes all elements equal, so a stable sort has to leave
    // the input untouched.
    stableSort(items.begin(), items.end(), [](int, int) { return false; });
    EXPECT_EQ(items, original);
}

// Elements that notice being compared after they were moved from (an empty name) or that are
// not from the input at all.
struct Tracked {
    std::string name;
    std::optional<int> rank;
};

// Takes both vectors by value because it sorts them itself. Names are unique within one input, so
// after sorting both by name a lost or duplicated element shows up as a mismatch at some index.
void expectPermutation(std::vector<Tracked> sorted, std::vector<Tracked> original) {
    const auto byName = [](const Tracked &a, const Tracked &b) { return a.name < b.name; };
    std::sort(sorted.begin(), sorted.end(), byName);
    std::sort(original.begin(), original.end(), byName);
    ASSERT_EQ(sorted.size(), original.size());
    // The size assertion above has to come first, since the loop indexes both vectors by the
    // length of one.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i].name, original[i].name);
}

// The index makes each name unique; about 60 percent of items get a rank from 0 to 20, the others
// none.
std::vector<Tracked> trackedItems(std::size_t count, std::mt19937 &generator) {
    std::bernoulli_distribution ranked(0.6);
    std::uniform_int_distribution<int> ranks(0, 20);
    std::vector<Tracked> items;
    for (std::size_t i = 0; i < count; ++i)
        items.push_back({"item-" + std::to_string(i),
                         ranked(generator) ? std::optional<int>(ranks(generator)) : std::nullopt});
    return items;
}

TEST(StableSortTest, StaysSoundUnderPredicatesThatAreNoOrdering) {
    std::mt19937 generator(7);
    int badReads = 0;
    const auto check = [&badReads](const Tracked &a, const Tracked &b) {
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test.
        if (a.name.rfind("item-", 0) != 0 || b.name.rfind("item-", 0) != 0)
            ++badReads;
    };
    std::bernoulli_distribution coin(0.5);
    const auto randomAnswer = [&](const Tracked &a, const Tracked &b) {
        check(a, b);
        return coin(generator);
    };
    const auto alwaysTrue = [&](const Tracked &a, const Tracked &b) {
        check(a, b);
        return true;
    };
    // Ranked before unranked by rank, but an unranked one "goes before" everything: not
    // asymmetric, not transitive.
    const auto mixedRank = [&](const Tracked &a, const Tracked &b) {
        check(a, b);
        // Two unranked items each claim to go before the other, and an unranked item goes before
        // itself.
        if (!a.rank)
            return true;
        return b.rank && *a.rank < *b.rank;
    };

    for (std::size_t count : {2u, 5u, 17u, 100u, 1000u}) {
        const std::vector<Tracked> items = trackedItems(count, generator);
        expectPermutation(stableSorted(items, randomAnswer), items);
        expectPermutation(stableSorted(items, alwaysTrue), items);
        expectPermutation(stableSorted(items, mixedRank), items);
    }
    EXPECT_EQ(badReads, 0);
}

TEST(StableSortTest, SortsMoveOnlyElements) {
    std::vector<std::unique_ptr<int>> items;
    // A unique_ptr can't be copied, so the call below compiles only if the sort moves its
    // elements. The predicate dereferences both sides, so a moved-from, null pointer must not
    // reach it.
    for (int value : {3, 1, 2})
        items.push_back(std::make_unique<int>(value));
    stableSort(
        items.begin(), items.end(),
        [](const std::unique_ptr<int> &a, const std::unique_ptr<int> &b) { return *a < *b; });
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(*items[0], 1);
    EXPECT_EQ(*items[1], 2);
    EXPECT_EQ(*items[2], 3);
}

} // namespace
