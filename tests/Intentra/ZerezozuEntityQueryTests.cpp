/*
 * Asks a query over prepared user data for lists, lookups by id, text searches and the default,
 * and compares the ids that come back as ordered lists, so order is part of the expectation. Two
 * orders are in play: rank order for lists and searches, stored order for lookups by id. An empty
 * list of decisions and absent data also differ: the first gives empty lists, the second a new
 * sample from each operation.
 */
#include "Intentra/ZerezozuEntityQuery.h"
#include "IntentraTestData.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace Intentra;
using namespace IntentraTesting;
using ZerezozuCore::UserData;

namespace {

std::vector<std::string> idsOf(const std::vector<ZerezozuEntity> &entities) {
    std::vector<std::string> ids;
    for (const ZerezozuEntity &entity : entities) {
        ids.push_back(entity.id());
    }
    return ids;
}

// The sample decision's entity: named by the sample question, with a fresh UUID that no stored
// decision has.
void expectSample(const ZerezozuEntity &entity, const UserData &stored = UserData()) {
    EXPECT_EQ(entity.name(), sampleQuestion);
    // 36 characters is the text form of a UUID: 32 hex digits and 4 hyphens.
    EXPECT_EQ(entity.id().size(), 36u) << entity.id();
    // Has force where the caller passes its stored decisions; the default is empty data, where no
    // id can clash.
    EXPECT_FALSE(stored.zerezozu(entity.id())) << entity.id();
}

class ZerezozuEntityQueryTest : public ::testing::Test {
protected:
    ScopedLocale m_locale{"en_US"};
};

} // namespace

TEST_F(ZerezozuEntityQueryTest, ListsEveryDecisionInTheUsersOwnOrder) {
    const ZerezozuEntityQuery query(sourceOf(sampleUserData()));
    // Sorted by rank key, "0|a" to "0|e". The stored order starts with lunch, so a list handed out
    // as stored would fail here.
    const std::vector<std::string> rankOrder = {"weekend", "coffee", "lunch", "drained", "chores"};
    EXPECT_EQ(idsOf(query.suggestedEntities()), rankOrder);
    EXPECT_EQ(idsOf(query.allEntities()), rankOrder);
    // The entity carries the decision's own name, nothing looked up.
    EXPECT_EQ(query.allEntities()[1], ZerezozuEntity("coffee", "Café run"));
}

TEST_F(ZerezozuEntityQueryTest, EntitiesKeepTheStoredOrderAndDropUnknownAndRepeatedIds) {
    const ZerezozuEntityQuery query(sourceOf(sampleUserData()));
    struct Case {
        std::vector<std::string> asked;
        std::vector<std::string> expected;
    };
    // The first row drops ghost, folds the two lunches into one and puts lunch first because it is
    // stored first. In the second, coffee leads although weekend has the lower rank key, so rank
    // plays no part in lookups by id.
    const Case cases[] = {
        {{"chores", "lunch", "ghost", "lunch"}, {"lunch", "chores"}},
        {{"weekend", "coffee"}, {"coffee", "weekend"}},
        {{"ghost"}, {}},
        {{}, {}},
        // Ids compare as exact text.
        {{"LUNCH", "lunch "}, {}},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(idsOf(query.entities(testCase.asked)), testCase.expected)
            << ::testing::PrintToString(testCase.asked);
    }
}

TEST_F(ZerezozuEntityQueryTest, MatchingIgnoresCaseAndDiacriticsAndLooksIntoOptions) {
    const ZerezozuEntityQuery query(sourceOf(sampleUserData()));
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // "Café run" by its name, Weekend by its option "CAFÉ brunch"; in the user's order.
        {"cafe", {"weekend", "coffee"}},
        {"CAFÉ", {"weekend", "coffee"}},
        // A disabled option still names its decision.
        {"also off", {"drained"}},
        {"", {"weekend", "coffee", "lunch", "drained", "chores"}},
        {"nothing like it", {}},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(idsOf(query.entities(testCase.text)), testCase.expected) << testCase.text;
    }
}

TEST_F(ZerezozuEntityQueryTest, DefaultResultIsTheDecisionSelectedInTheApp) {
    // Coffee comes first neither in stored nor in rank order, so a default that merely took the
    // first decision would fail.
    EXPECT_EQ(ZerezozuEntityQuery(sourceOf(sampleUserData("coffee"))).defaultResult(),
              ZerezozuEntity("coffee", "Café run"));
}

TEST_F(ZerezozuEntityQueryTest, DefaultResultIsTheSampleWhenTheSelectionNamesNoDecision) {
    for (const std::optional<std::string> &selected :
         {std::optional<std::string>(), std::optional<std::string>("deleted")}) {
        const UserData data = sampleUserData(selected);
        expectSample(ZerezozuEntityQuery(sourceOf(data)).defaultResult(), data);
    }
}

TEST_F(ZerezozuEntityQueryTest, AnEmptyListGivesEmptyListsAndTheSampleAsDefault) {
    // Data is present here but holds no decisions, so the lists stay empty and do not offer the
    // sample.
    const ZerezozuEntityQuery query(sourceOf(UserData()));
    EXPECT_TRUE(query.suggestedEntities().empty());
    EXPECT_TRUE(query.allEntities().empty());
    EXPECT_TRUE(query.entities(std::string("")).empty());
    EXPECT_TRUE(query.entities({"lunch"}).empty());
    expectSample(query.defaultResult());
}

TEST_F(ZerezozuEntityQueryTest, WithoutDataEveryOperationAnswersWithANewSample) {
    // Declared before the query because the query's source writes through this pointer and must
    // not outlive it.
    int reads = 0;
    const ZerezozuEntityQuery query(sourceOf(std::nullopt, &reads));
    const std::vector<std::function<std::vector<ZerezozuEntity>()>> operations = {
        [&] { return query.suggestedEntities(); },
        [&] { return query.allEntities(); },
        [&] { return query.entities(std::string("cafe")); },
        [&] { return query.entities(std::string("")); },
        [&] {
            return query.entities({"lunch", "coffee"});
        },
        [&] { return query.entities(std::vector<std::string>{}); },
        [&] { return std::vector<ZerezozuEntity>{query.defaultResult()}; },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(i);
        // Cleared so that the check below counts the first call alone, without the reads of
        // earlier operations.
        reads = 0;
        const std::vector<ZerezozuEntity> first = operations[i]();
        EXPECT_EQ(reads, 1) << "one read of the app group per operation";
        const std::vector<ZerezozuEntity> second = operations[i]();
        // Calling front() on an empty vector is undefined, so a wrong size has to stop the test
        // here.
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        expectSample(first.front());
        expectSample(second.front());
        // The same operation on the same source gives another UUID, so a sample's id from one
        // answer does not identify the sample in the next.
        EXPECT_NE(first.front().id(), second.front().id());
    }
}
