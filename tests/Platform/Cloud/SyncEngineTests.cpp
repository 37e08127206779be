#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Cloud/SyncEngine.h"
#include "Platform/Cloud/SystemFields.h"
#include "tests/Platform/Cloud/CloudTestSupport.h"
#include "tests/Support/TemporaryFolder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace Platform::Cloud;
using namespace CloudTestSupport;
using namespace std::chrono_literals;
using ZerezozuCore::VirtualScheduler;

namespace {

std::string kind(const SyncEngineEvent &event) {
    using namespace SyncEngineEvents;
    static const char *const names[] = {
        "state",     "account",  "fetchedDatabase", "fetchedZone", "sentDatabase", "sentZone",
        "willFetch", "willZone", "didZone",         "didFetch",    "willSend",     "didSend"};
    return names[event.index()];
}

// Keeps what it is told and sends the records it holds for the pending saves.
class RecordingDelegate : public SyncEngineDelegate {
public:
    QCoro::Task<> handleEvent(SyncEngineEvent event, SyncEngine &engine) override {
        EXPECT_FALSE(inside) << "an event arrived while another was being handled";
        inside = true;
        kinds.push_back(kind(event));
        if (onEvent) {
            onEvent(event, engine);
        }
        events.push_back(std::move(event));
        inside = false;
        co_return;
    }

    QCoro::Task<std::optional<RecordZoneChangeBatch>>
    nextRecordZoneChangeBatch(SendChangesContext context, SyncEngine &engine) override {
        if (takesFromState) {
            // As the app's delegates build them: noting what each change was when taken.
            std::function<RecordZoneChangeBatch::Lookup(const RecordID &)> lookUp =
                [this](const RecordID &id) {
                    const auto found = records.find(id.recordName);
                    return found == records.end()
                               ? RecordZoneChangeBatch::Lookup::goneForGood()
                               : RecordZoneChangeBatch::Lookup::found(found->second);
                };
            std::optional<RecordZoneChangeBatch> batch = co_await RecordZoneChangeBatch::next(
                engine.state(), context.options.scope, std::move(lookUp));
            if (afterBatch) {
                afterBatch(engine);
            }
            co_return batch;
        }
        std::vector<PendingRecordZoneChange> pending;
        for (const auto &change : engine.state().pendingRecordZoneChanges()) {
            if (context.options.scope.contains(change.recordID)) {
                pending.push_back(change);
            }
        }
        std::function<std::optional<Record>(const RecordID &)> provider =
            [this](const RecordID &id) -> std::optional<Record> {
            const auto found = records.find(id.recordName);
            return found == records.end() ? std::nullopt : std::optional(found->second);
        };
        co_return co_await RecordZoneChangeBatch::make(pending, provider);
    }

    template<class Event>
    std::vector<Event> all() const {
        std::vector<Event> found;
        for (const SyncEngineEvent &event : events) {
            if (const Event *typed = std::get_if<Event>(&event)) {
                found.push_back(*typed);
            }
        }
        return found;
    }

    std::vector<std::string> kinds;
    std::vector<SyncEngineEvent> events;
    std::map<std::string, Record> records;
    std::function<void(const SyncEngineEvent &, SyncEngine &)> onEvent;
    bool inside = false;
    bool takesFromState = false;
    // Runs once each batch is built, while it is on its way.
    std::function<void(SyncEngine &)> afterBatch;
};

class SyncEngineTest : public ::testing::Test {
protected:
    SyncEngineTest() {
        accounts.signIn("alice");
        server = std::make_unique<CloudDatabase>(accounts.databaseFile("alice"));
        server->saveZone(zone());
    }

    std::unique_ptr<SyncEngine> makeEngine(bool automatic = false,
                                           std::optional<ZerezozuCore::Json> state = {}) {
        return std::make_unique<SyncEngine>(SyncEngine::Configuration{
            .cloudRoot = folder.path(),
            .stateSerialization = std::move(state),
            .delegate = &delegate,
            .automaticallySync = automatic,
            .scheduler = &scheduler,
        });
    }

    // The engine as it is after its first contact with the account.
    std::unique_ptr<SyncEngine> connectedEngine() {
        auto engine = makeEngine();
        drive(engine->fetchChanges(), scheduler);
        delegate.kinds.clear();
        delegate.events.clear();
        return engine;
    }

    TemporaryFolder folder{"sync-engine"};
    CloudAccounts accounts{folder.path()};
    std::unique_ptr<CloudDatabase> server;
    VirtualScheduler scheduler;
    RecordingDelegate delegate;
};

} // namespace

TEST_F(SyncEngineTest, AFetchReportsEachStepInOrderAndResumesFromItsToken) {
    for (int i = 0; i < 250; ++i) {
        server->saveRecord(record("R" + std::to_string(i)));
    }
    server->deleteRecord(recordID("R7"));
    auto engine = makeEngine();
    drive(engine->fetchChanges(), scheduler);

    EXPECT_EQ(delegate.kinds,
              (std::vector<std::string>{"account", "state", "willFetch", "fetchedDatabase",
                                        "willZone", "fetchedZone", "fetchedZone", "fetchedZone",
                                        "didZone", "state", "didFetch"}));
    std::size_t modified = 0;
    std::size_t deleted = 0;
    for (const auto &batch : delegate.all<SyncEngineEvents::FetchedRecordZoneChanges>()) {
        EXPECT_LE(batch.modifications.size() + batch.deletions.size(), SyncEngine::fetchBatchSize);
        modified += batch.modifications.size();
        deleted += batch.deletions.size();
    }
    EXPECT_EQ(modified, 249U);
    EXPECT_EQ(deleted, 1U);

    // A new engine from the stored state fetches only what is new.
    const auto state = delegate.all<SyncEngineEvents::StateUpdate>().back().stateSerialization;
    delegate.kinds.clear();
    delegate.events.clear();
    server->saveRecord(record("new"));
    engine = makeEngine(false, state);
    drive(engine->fetchChanges(), scheduler);
    const auto fetched = delegate.all<SyncEngineEvents::FetchedRecordZoneChanges>();
    ASSERT_EQ(fetched.size(), 1U);
    ASSERT_EQ(fetched[0].modifications.size(), 1U);
    EXPECT_EQ(fetched[0].modifications[0].recordID().recordName, "new");
    EXPECT_EQ(delegate.all<SyncEngineEvents::AccountChange>().size(), 0U);
}

TEST_F(SyncEngineTest, PendingChangesKeepOneEntryPerIdAndSurviveTheSerialization) {
    SyncEngineState state;
    state.add({PendingRecordZoneChange::saveRecord(recordID("A")),
               PendingRecordZoneChange::saveRecord(recordID("B"))});
    state.add({PendingRecordZoneChange::deleteRecord(recordID("A"))});
    state.add({PendingRecordZoneChange::saveRecord(recordID("B"))});
    state.add({PendingDatabaseChange::saveZone(zone()), PendingDatabaseChange::saveZone(zone())});
    state.setZoneToken("Zerezozu", 42);

    const std::vector<PendingRecordZoneChange> expected{
        PendingRecordZoneChange::deleteRecord(recordID("A")),
        PendingRecordZoneChange::saveRecord(recordID("B"))};
    EXPECT_EQ(state.pendingRecordZoneChanges(), expected);
    EXPECT_EQ(state.pendingDatabaseChanges().size(), 1U);

    const SyncEngineState back = SyncEngineState::fromSerialization(state.serialization());
    EXPECT_EQ(back.pendingRecordZoneChanges(), expected);
    EXPECT_EQ(back.pendingDatabaseChanges(), state.pendingDatabaseChanges());
    EXPECT_EQ(back.zoneToken("Zerezozu"), 42);
    EXPECT_TRUE(SyncEngineState::fromSerialization(ZerezozuCore::Json("junk"))
                    .pendingRecordZoneChanges()
                    .empty());
}

TEST(SendChangesScopeTest, ACopyKeepsTheExclusionsItWasTakenWithAndNoneMadeAfter) {
    SendChangesScope scope = SendChangesScope::all();
    scope.exclude(recordID("A"));
    const SendChangesScope before = scope;
    scope.exclude(recordID("B"));
    SendChangesScope other = before;
    other.exclude(recordID("C"));

    EXPECT_FALSE(scope.contains(recordID("A")));
    EXPECT_FALSE(scope.contains(recordID("B")));
    EXPECT_TRUE(scope.contains(recordID("C")));
    EXPECT_FALSE(before.contains(recordID("A")));
    EXPECT_TRUE(before.contains(recordID("B")));
    EXPECT_TRUE(before.contains(recordID("C")));
    EXPECT_TRUE(other.contains(recordID("B")));
    EXPECT_FALSE(other.contains(recordID("C")));
}

TEST_F(SyncEngineTest, ASendKeepsWhatFailedForAPassingReasonAndDropsWhatTheServerRefused) {
    auto engine = connectedEngine();
    server->saveRecord(record("taken"));
    delegate.records = {{"A", record("A")}, {"taken", record("taken", "mine")}};
    engine->state().add({PendingRecordZoneChange::saveRecord(recordID("A")),
                         PendingRecordZoneChange::saveRecord(recordID("taken"))});

    engine->setNetworkFailure(CloudError::Code::networkFailure);
    EXPECT_EQ(failureOf(engine->fetchChanges(), scheduler), CloudError::Code::networkFailure);
    drive(engine->sendChanges(), scheduler);
    auto sent = delegate.all<SyncEngineEvents::SentRecordZoneChanges>();
    ASSERT_EQ(sent.size(), 1U) << "each change is tried once per send";
    EXPECT_EQ(sent[0].failedRecordSaves.size(), 2U);
    EXPECT_EQ(engine->state().pendingRecordZoneChanges().size(), 2U);
    EXPECT_FALSE(server->record(recordID("A")));

    engine->setNetworkFailure(std::nullopt);
    delegate.events.clear();
    drive(engine->sendChanges(), scheduler);
    sent = delegate.all<SyncEngineEvents::SentRecordZoneChanges>();
    ASSERT_EQ(sent.size(), 1U);
    ASSERT_EQ(sent[0].savedRecords.size(), 1U);
    EXPECT_TRUE(changeTagOf(sent[0].savedRecords[0])) << "saved with its new system fields";
    ASSERT_EQ(sent[0].failedRecordSaves.size(), 1U);
    EXPECT_EQ(sent[0].failedRecordSaves[0].error.rawCode(), 14);
    EXPECT_TRUE(engine->state().pendingRecordZoneChanges().empty())
        << "a refused save is the delegate's to queue again";
}

TEST_F(SyncEngineTest, RequestsRunOneAfterAnotherAndEventsNeverNest) {
    auto engine = connectedEngine();
    delegate.records = {{"A", record("A")}};
    bool sentFromHandler = false;
    delegate.onEvent = [&](const SyncEngineEvent &event, SyncEngine &inner) {
        // Asking for work from inside a handler queues it behind the current one.
        if (std::holds_alternative<SyncEngineEvents::WillFetchChanges>(event) && !sentFromHandler) {
            sentFromHandler = true;
            inner.state().add({PendingRecordZoneChange::saveRecord(recordID("A"))});
            [[maybe_unused]] QCoro::Task<> task = inner.sendChanges();
        }
    };
    [[maybe_unused]] QCoro::Task<> fetch = engine->fetchChanges();
    [[maybe_unused]] QCoro::Task<> secondFetch = engine->fetchChanges();
    runUntilIdle(scheduler);

    const auto &kinds = delegate.kinds;
    const auto firstDidFetch = std::find(kinds.begin(), kinds.end(), "didFetch");
    const auto willSend = std::find(kinds.begin(), kinds.end(), "willSend");
    const auto didSend = std::find(kinds.begin(), kinds.end(), "didSend");
    ASSERT_NE(willSend, kinds.end());
    EXPECT_LT(firstDidFetch, willSend);
    EXPECT_EQ(std::count(willSend, didSend, "willFetch"), 0) << "nothing runs inside the send";
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "didFetch"), 2);
    EXPECT_TRUE(server->record(recordID("A")));
}

TEST_F(SyncEngineTest, SignOutSignInAndSwitchAreNoticedAndStartAfresh) {
    auto engine = connectedEngine();
    engine->state().add({PendingRecordZoneChange::saveRecord(recordID("A"))});
    using Type = SyncEngineEvents::AccountChange::Type;
    const struct {
        std::optional<std::string> account;
        Type type;
    } steps[] = {
        {std::nullopt, Type::signOut}, {"alice", Type::signIn}, {"bob", Type::switchAccounts}};
    for (const auto &step : steps) {
        delegate.events.clear();
        step.account ? accounts.signIn(*step.account) : accounts.signOut();
        engine->checkForChanges();
        runUntilIdle(scheduler);
        const auto changes = delegate.all<SyncEngineEvents::AccountChange>();
        ASSERT_EQ(changes.size(), 1U);
        EXPECT_EQ(changes[0].type, step.type);
        EXPECT_EQ(changes[0].currentAccountID, step.account);
        EXPECT_EQ(engine->accountID(), step.account);
        EXPECT_TRUE(engine->state().pendingRecordZoneChanges().empty());
    }
    // Signed out, requests fail for want of an account, and the change stays pending.
    accounts.signOut();
    engine->checkForChanges();
    runUntilIdle(scheduler);
    EXPECT_EQ(failureOf(engine->fetchChanges(), scheduler), CloudError::Code::notAuthenticated);
    delegate.records = {{"A", record("A")}};
    engine->state().add({PendingRecordZoneChange::saveRecord(recordID("A"))});
    drive(engine->sendChanges(), scheduler);
    EXPECT_EQ(engine->state().pendingRecordZoneChanges().size(), 1U);
}

TEST_F(SyncEngineTest, ByItselfItSendsSoonAndNoticesAnotherDevicesChangeWithinTwoSeconds) {
    delegate.records = {{"mine", record("mine")}};
    auto engine = makeEngine(/*automatic=*/true);
    elapse(scheduler, 100ms);
    engine->state().add({PendingRecordZoneChange::saveRecord(recordID("mine"))});
    elapse(scheduler, 1s);
    EXPECT_TRUE(server->record(recordID("mine")));

    delegate.events.clear();
    CloudDatabase otherDevice(accounts.databaseFile("alice"));
    otherDevice.saveRecord(record("theirs"));
    elapse(scheduler, 2s);
    bool seen = false;
    for (const auto &fetched : delegate.all<SyncEngineEvents::FetchedRecordZoneChanges>()) {
        for (const Record &modified : fetched.modifications) {
            seen = seen || modified.recordID().recordName == "theirs";
        }
    }
    EXPECT_TRUE(seen);
}

TEST(SyncEngineStateTest, AConfirmationTakesOutOnlyTheChangesAsTheBatchTookThem) {
    const RecordID a = recordID("A");
    const RecordID b = recordID("B");
    const RecordID c = recordID("C");
    SyncEngineState state;
    state.add({PendingRecordZoneChange::saveRecord(a), PendingRecordZoneChange::saveRecord(b),
               PendingRecordZoneChange::deleteRecord(c)});
    SyncEngineState::TakenGenerations taken;
    for (const RecordID &id : {a, b, c}) {
        taken.emplace(id, *state.generation(id));
    }
    // While the batch is on its way: A is edited again, C is made again (a restore).
    state.add({PendingRecordZoneChange::saveRecord(a)});
    state.add({PendingRecordZoneChange::saveRecord(c)});
    EXPECT_GT(state.generation(), taken.at(a));

    state.removeAsTaken({PendingRecordZoneChange::saveRecord(a),
                         PendingRecordZoneChange::saveRecord(b),
                         PendingRecordZoneChange::deleteRecord(c)},
                        taken);
    EXPECT_EQ(state.pendingRecordZoneChanges(),
              (std::vector<PendingRecordZoneChange>{PendingRecordZoneChange::saveRecord(a),
                                                    PendingRecordZoneChange::saveRecord(c)}));
    // Without a note of the batch, a change goes by its kind and id, as before.
    state.remove({PendingRecordZoneChange::saveRecord(a)});
    EXPECT_EQ(state.pendingRecordZoneChangeCount(), 1U);
}

TEST_F(SyncEngineTest, AnEditMadeWhileItsRecordIsOnItsWayIsSentAfterTheConfirmation) {
    auto engine = connectedEngine();
    delegate.takesFromState = true;
    delegate.records.insert_or_assign("A", record("A", "first"));
    delegate.records.insert_or_assign("B", record("B", "first"));
    engine->state().add({PendingRecordZoneChange::saveRecord(recordID("A")),
                         PendingRecordZoneChange::saveRecord(recordID("B"))});
    bool edited = false;
    delegate.afterBatch = [&](SyncEngine &sending) {
        if (std::exchange(edited, true)) {
            return;
        }
        delegate.records.at("A").encryptedValues().set("value", RecordValue(std::string("second")));
        sending.state().add({PendingRecordZoneChange::saveRecord(recordID("A"))});
    };
    // The confirmation brings the system fields the second save goes with.
    delegate.onEvent = [&](const SyncEngineEvent &event, SyncEngine &) {
        if (const auto *sent = std::get_if<SyncEngineEvents::SentRecordZoneChanges>(&event)) {
            for (const Record &saved : sent->savedRecords) {
                Record &kept = delegate.records.at(saved.recordID().recordName);
                Record updated = saved;
                updated.encryptedValues() = kept.encryptedValues();
                kept = updated;
            }
        }
    };
    drive(engine->sendChanges(), scheduler);
    EXPECT_EQ(
        engine->state().pendingRecordZoneChanges(),
        std::vector<PendingRecordZoneChange>{PendingRecordZoneChange::saveRecord(recordID("A"))})
        << "the edit is still to be sent";

    drive(engine->sendChanges(), scheduler);
    EXPECT_EQ(engine->state().pendingRecordZoneChangeCount(), 0U);
    const std::optional<Record> stored = server->record(recordID("A"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->encryptedValues().get<std::string>("value"), "second");
}

// A deletion this device sent does not come back in its next fetch, even from a new launch:
// coming back, it would take away the record made again since (a restore on its way). Another
// device's deletion of the same record later still arrives.
TEST_F(SyncEngineTest, ADevicesOwnDeletionDoesNotComeBackInItsFetch) {
    server->saveRecord(record("A"));
    server->saveRecord(record("B"));
    auto engine = connectedEngine();
    engine->state().add({PendingRecordZoneChange::deleteRecord(recordID("A")),
                         PendingRecordZoneChange::deleteRecord(recordID("gone"))});
    drive(engine->sendChanges(), scheduler);
    ASSERT_FALSE(server->record(recordID("A")));
    EXPECT_EQ(engine->state().ownDeletionCount(), 1U) << "nothing to delete, nothing to note";

    engine = makeEngine(false, engine->state().serialization());
    delegate.events.clear();
    server->deleteRecord(recordID("B")); // by another device
    drive(engine->fetchChanges(), scheduler);
    std::vector<std::string> deleted;
    for (const auto &fetched : delegate.all<SyncEngineEvents::FetchedRecordZoneChanges>()) {
        for (const auto &deletion : fetched.deletions) {
            deleted.push_back(deletion.recordID.recordName);
        }
    }
    EXPECT_EQ(deleted, std::vector<std::string>{"B"});
    EXPECT_EQ(engine->state().ownDeletionCount(), 0U) << "the token passed it";
}
