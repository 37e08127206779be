#include "StoreTestSupport.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreReducer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace StoreTest;
using ZerezozuCore::UserData;
using Action = ZerezozuStoreAction;
using Effect = ZerezozuStoreEffect;
using Source = ZerezozuStoreActionSource;

namespace {

class DefaultZerezozuStoreEffectExecutorTest : public ::testing::Test {
protected:
    // Reduces the action and runs its effects, the recorder standing in for every adapter and
    // for the store.
    std::vector<std::string> run(const UserData &given, const Action &action, Source source) {
        const ZerezozuStoreReducerOutput output =
            reducer.reduce(std::make_shared<const UserData>(given), action, source);
        executor.execute(output.effects, output.userData, *recorder);
        return recorder->descriptions();
    }

    std::shared_ptr<RecordingZerezozuStorePorts> recorder =
        std::make_shared<RecordingZerezozuStorePorts>();
    DefaultZerezozuStoreEffectExecutor executor{
        RecordingZerezozuStorePorts::dependencies(recorder)};
    ZerezozuStoreReducer reducer{[] { return date(5000); }};
};

UserData twoDecisions() {
    return userData({decision("A", "0|hzzzzz:", std::vector<std::string>{"T"}),
                     decision("B", "0|i00007:", std::vector<std::string>{"T"})},
                    {tag("T", "0|hzzzzz:")}, "A");
}

} // namespace

TEST_F(DefaultZerezozuStoreEffectExecutorTest,
       RunsEveryEffectInOrderWithPublishingFirstAndTheWriteLast) {
    struct Expected {
        const char *name;
        Action action;
        Source source;
        std::vector<std::string> calls;
    };
    const std::vector<Expected> table{
        {"remove a decision",
         Action::removeZerezozu("A"),
         Source::user,
         {"publish", "watch", "deleteUserActivities A", "queueDeleted [A]", "persist"}},
        {"remove a decision from sync",
         Action::removeZerezozu("A"),
         Source::sync,
         {"publish", "watch", "deleteUserActivities A", "persist"}},
        {"remove a tag: its deletion before the saves of the untagged",
         Action::removeTag("T"),
         Source::user,
         {"publish", "watch", "queueDeleted [T]", "queueSaved [A, B]", "persist"}},
        {"save a decision",
         Action::saveZerezozu(decision("N")),
         Source::user,
         {"publish", "watch", "queueSaved [N]", "persist"}},
        {"make key: nothing to sync",
         Action::makeKeyZerezozu("B"),
         Source::user,
         {"publish", "watch", "persist"}},
        {"nothing to do: nothing runs", Action::makeKeyZerezozu("X"), Source::user, {}},
    };
    for (const Expected &expected : table) {
        SCOPED_TRACE(expected.name);
        recorder->clear();
        EXPECT_EQ(run(twoDecisions(), expected.action, expected.source), expected.calls);
    }
}

TEST_F(DefaultZerezozuStoreEffectExecutorTest, PublishesPushesAndPersistsTheGivenUserData) {
    const auto data = std::make_shared<const UserData>(twoDecisions());
    executor.execute({Effect::userDataChanged()}, data, *recorder);

    const std::vector<RecordingZerezozuStorePorts::Call> calls = recorder->calls();
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].userData, data) << "the very state, not a copy";
    EXPECT_EQ(calls[2].userData, data);
    ASSERT_TRUE(calls[1].userData);
    EXPECT_EQ(json(*calls[1].userData), json(*data));
}

TEST_F(DefaultZerezozuStoreEffectExecutorTest, AMissingAdapterDropsItsEffectsOnly) {
    DefaultZerezozuStoreEffectExecutor withoutCloud(
        {.watchSync = recorder, .cloudSync = nullptr, .userActivityDeleter = recorder});
    withoutCloud.execute({Effect::userDataChanged(), Effect::deleteUserActivity("A"),
                          Effect::syncDeletedRecordIDs({recordID("A")})},
                         std::make_shared<const UserData>(), *recorder);
    EXPECT_EQ(recorder->descriptions(),
              (std::vector<std::string>{"publish", "watch", "deleteUserActivities A", "persist"}));
}
