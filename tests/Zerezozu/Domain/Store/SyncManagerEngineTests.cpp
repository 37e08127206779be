/*
 * Plays out syncing between simulated devices that share one cloud account root, one virtual
 * scheduler and one clock, and checks their stores, pending changes and saved sync state. A save
 * or dispatch on a running device's store queues a record change on its engine; sync() then sends
 * and fetches, so an edit reaches the other device once the editor has synced and the other has
 * synced after it. A relaunch is played by dropping a device and making it again under the same
 * name, then load() and setup() in that order, so the old files are read back.
 */
#include "Platform/Cloud/SystemFields.h"
#include "Zerezozu/Domain/Store/Syncable.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"
#include "tests/Zerezozu/Domain/Store/SyncTestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using GrowthTestSupport::RecordedLog;
using Platform::Cloud::CloudError;
using Platform::Cloud::PendingRecordZoneChange;
using Platform::Cloud::Record;
using SyncTest::Device;
using ZerezozuCore::Tag;
using ZerezozuCore::Zerezozu;
namespace Events = Platform::Cloud::SyncEngineEvents;

namespace {

// The order is the one decisions() gives, and the tests compare it too. A newly saved decision
// comes first: with D1 there, saving D2 gives D2, D1.
std::vector<std::string> names(const ZerezozuStore &store) {
    std::vector<std::string> found;
    for (const Zerezozu &zerezozu :
         store.userData().decisions(std::nullopt, std::nullopt, std::nullopt)) {
        found.push_back(zerezozu.name());
    }
    return found;
}

// The id must be in the store, as the result is dereferenced without a check. The caller gets a
// copy, so an edit to it reaches the store, and from there the sync, only through save().
Zerezozu named(const ZerezozuStore &store, const std::string &id) {
    return *store.userData().zerezozu(id);
}

class SyncManagerEngineTest : public ::testing::Test {
protected:
    // Makes the device on first use and returns the same one afterwards. The name is also its
    // folder, so erasing the entry and asking for the name again gives a new device over the old
    // one's files, which is how the tests relaunch.
    Device &device(const std::string &name) {
        // A reference into the map, so the assignment below fills the entry itself.
        auto &made = devices[name];
        if (!made) {
            made = std::make_unique<Device>(cloud.folder.path() / name, cloud.accounts.root(),
                                            scheduler, clock);
        }
        return *made;
    }
    // Both devices set up and in step.
    void connect(Device &a, Device &b) {
        // The order matters. The first sync of a uploads what it holds, b then fetches that and
        // sends its own, and the second sync of a fetches what b sent.
        a.setup();
        b.setup();
        a.sync();
        b.sync();
        a.sync();
    }
    std::vector<std::string> managerLines() const { return log.linesContaining("[SyncManager]"); }

    TemporaryStorage storage;
    RecordedLog log;
    ZerezozuCore::VirtualScheduler scheduler;
    SyncTest::SharedClock clock;
    SyncTest::Cloud cloud;
    // Declared last so that it is destroyed first, while the scheduler, clock and cloud the
    // devices were made with still exist.
    std::map<std::string, std::unique_ptr<Device>> devices;
};

} // namespace

TEST_F(SyncManagerEngineTest, ChangesOnOneDeviceReachTheOtherBothWays) {
    Device &a = device("a");
    Device &b = device("b");
    // Saved before setup(), so it reaches the cloud through the first full upload and not as a
    // queued edit.
    a.store->save(StoreTest::decision("D1"));
    connect(a, b);
    EXPECT_EQ(names(*b.store), std::vector<std::string>{"Decision D1"});
    EXPECT_NE(b.store->userData().selectedZerezozuID(), "D1")
        << "a fetched decision is not selected";

    // Created, edited and tagged on b; reordered and deleted on a.
    b.store->save(StoreTest::decision("D2"));
    Zerezozu edited = named(*b.store, "D1");
    edited.setName("Lunch");
    b.store->save(edited);
    b.store->saveTag(StoreTest::tag("T1"), false);
    Zerezozu tagged = named(*b.store, "D2");
    tagged.addTag("T1");
    b.store->save(tagged);
    // b must sync first: a can fetch only what b has already sent.
    b.sync();
    a.sync();
    EXPECT_EQ(names(*a.store), (std::vector<std::string>{"Decision D2", "Lunch"}));
    EXPECT_EQ(named(*a.store, "D2").tags(), std::vector<std::string>{"T1"});
    EXPECT_EQ(a.store->userData().tags().size(), 1U);

    // The order of decisions has to travel as well. Moving D1 to the place of D2 turns D2, Lunch
    // into Lunch, D2 on a, and b must show the same after its fetch.
    a.store->dispatch(ZerezozuStoreAction::reorderZerezozu("D1", "D2"));
    a.sync();
    b.sync();
    EXPECT_EQ(names(*b.store), (std::vector<std::string>{"Lunch", "Decision D2"}));

    a.store->dispatch(ZerezozuStoreAction::removeZerezozu("D2"));
    a.store->dispatch(ZerezozuStoreAction::removeTag("T1"));
    a.sync();
    b.sync();
    EXPECT_EQ(names(*b.store), std::vector<std::string>{"Lunch"});
    EXPECT_TRUE(b.store->userData().tags().empty());
    // One decision is left on each side, so index 0 is the same one. Comparing the full encoding,
    // and not just the name, shows a field lost or changed on the way.
    Zerezozu onA = a.store->userData().zerezozuList()[0];
    Zerezozu onB = b.store->userData().zerezozuList()[0];
    EXPECT_EQ(onA.recordData(), onB.recordData()) << "both saw the same server version";
    EXPECT_EQ(ZerezozuCore::JsonEncoder().encode(onA), ZerezozuCore::JsonEncoder().encode(onB));
}

TEST_F(SyncManagerEngineTest, TheFirstEnabledLaunchUploadsEverythingAndALaterOneNothing) {
    Device &a = device("a");
    a.store->save(StoreTest::decision("D1"));
    a.store->saveTag(StoreTest::tag("T1"), false);
    a.setup();
    // The flag goes down once everything is queued, before anything is sent. From then on the
    // pending list is what remembers the records still to go.
    EXPECT_FALSE(a.manager->savedState().needsFullUpload());
    // Decisions are queued before tags, and the comparison holds the list to that order.
    const auto &pending = a.engine().state().pendingRecordZoneChanges();
    EXPECT_EQ(pending, (std::vector<PendingRecordZoneChange>{
                           PendingRecordZoneChange::saveRecord(SyncableRecords::recordID("D1")),
                           PendingRecordZoneChange::saveRecord(SyncableRecords::recordID("T1"))}));
    a.sync();
    EXPECT_EQ(a.manager->syncStatus().kind(), SyncManager::SyncStatus::Kind::success);
    EXPECT_EQ(a.manager->savedState().lastSentRecordIDs().size(), 2U);
    // The relaunch below resumes from this state, so going on without it would test a first launch
    // again.
    ASSERT_TRUE(a.manager->savedState().engineState());

    // The next launch resumes from the stored state: no upload, nothing new to fetch.
    a.store->waitForPendingWrites();
    devices.erase("a");
    Device &again = device("a");
    again.store->load();
    again.setup();
    EXPECT_FALSE(again.hasPendingChanges());
    // The log spans both launches. A count of one means the second launch said it and the first
    // did not.
    EXPECT_EQ(log.linesContaining("No full upload needed").size(), 1U);
    again.sync();
    EXPECT_EQ(names(*again.store), std::vector<std::string>{"Decision D1"});
    EXPECT_FALSE(again.hasPendingChanges());
}

// The fetch after a first upload brings back the device's own records, of the versions it
// holds: no store change, no store write. Another device's edit still comes in.
TEST_F(SyncManagerEngineTest, AFetchAfterAnUploadChangesNothingOfWhatWasSent) {
    Device &a = device("a");
    for (int index = 0; index < 30; ++index) {
        a.store->save(StoreTest::decision("D" + std::to_string(index)));
    }
    a.store->saveTag(StoreTest::tag("T1"), false);
    a.setup();
    a.sync();
    // With something still pending, the next sync could send as well as fetch, and a change in the
    // count would no longer point to the fetch.
    ASSERT_FALSE(a.hasPendingChanges());
    // Taken after the saves and the upload, so only what the next sync does to the store can move
    // the count.
    const int changes = a.counts.changes;
    a.sync();
    EXPECT_EQ(a.counts.changes, changes) << "its own records came back as changes";

    Device &b = device("b");
    b.setup();
    b.sync();
    Zerezozu renamed = *b.store->userData().zerezozu("D3");
    renamed.setName("Renamed on b");
    b.store->save(renamed);
    b.sync();
    a.sync();
    EXPECT_EQ(a.store->userData().zerezozu("D3")->name(), "Renamed on b");
}

TEST_F(SyncManagerEngineTest, SetUpToStartLaterItKeepsWhatIsQueuedAndTheSyncAskedForUntilThen) {
    Device &a = device("a");
    Device &b = device("b");
    for (Device *each : {&a, &b}) {
        each->store->save(StoreTest::decision("D1"));
        // Until start() there is no engine to queue on, so the manager itself has to hold the
        // changes and sync requests that come in meanwhile.
        each->manager->setup(each->store.get(), true, /*startNow=*/false);
        each->store->save(StoreTest::decision("D2"));
        // As for a decision that had been sent: its deletion.
        each->store->dispatch(ZerezozuStoreAction::removeZerezozu("D1"));
        each->manager->queueDeletedRecordIDs({SyncableRecords::recordID("D1")});
    }
    // Only b asks for a sync. On a nothing is asked for, so its queue can be looked at after
    // start() before any of it is sent.
    b.manager->sync();
    // Gives the requested sync every chance to run. It must leave both devices without an engine
    // and with the full upload still due.
    CloudTestSupport::runUntilIdle(scheduler);
    for (Device *each : {&a, &b}) {
        EXPECT_EQ(each->manager->syncEngine(), nullptr);
        EXPECT_TRUE(each->manager->savedState().needsFullUpload());
    }

    // D1 was removed before the start, so the full upload finds only D2. D2 was also saved during
    // the wait, yet it must be pending once.
    a.manager->start();
    ASSERT_NE(a.manager->syncEngine(), nullptr);
    // The full upload, then what was queued, in its order.
    EXPECT_EQ(a.engine().state().pendingRecordZoneChanges(),
              (std::vector<PendingRecordZoneChange>{
                  PendingRecordZoneChange::saveRecord(SyncableRecords::recordID("D2")),
                  PendingRecordZoneChange::deleteRecord(SyncableRecords::recordID("D1"))}));

    b.manager->start();
    // No second sync() is called here: the request made before the start has to be enough to send
    // everything.
    CloudTestSupport::runUntilIdle(scheduler);
    EXPECT_FALSE(b.hasPendingChanges()) << "the sync asked for before the start ran";
    EXPECT_TRUE(cloud.database().record(SyncableRecords::recordID("D2")));
    EXPECT_EQ(b.manager->syncStatus().kind(), SyncManager::SyncStatus::Kind::success);
}

TEST_F(SyncManagerEngineTest, EachFailedSaveIsAnsweredByItsCode) {
    Device &a = device("a");
    Device &b = device("b");
    a.store->save(StoreTest::decision("D1"));
    a.store->save(StoreTest::decision("D2"));
    connect(a, b);
    // Sends without fetching first. With a full sync, b could take in a's change before its own
    // save went out, and the refusals tested here might not come up.
    const auto sendOnly = [this](Device &device) {
        CloudTestSupport::drive(device.engine().sendChanges(), scheduler);
    };

    // 14: b edits a version a has changed since; the later edit wins on both.
    Zerezozu first = named(*a.store, "D1");
    first.setName("From a");
    a.store->save(first);
    Zerezozu second = named(*b.store, "D1");
    second.setName("From b, later");
    b.store->save(second);
    a.sync();
    sendOnly(b); // refused with the server's record, merged, queued again
    // One refused record makes the whole send count as failed, even though the conflict has been
    // merged and the record queued again.
    EXPECT_EQ(b.manager->sendStatus().kind(), SyncManager::SyncStatus::Kind::failed);
    EXPECT_TRUE(b.hasPendingChanges());
    b.sync();
    a.sync();
    EXPECT_EQ(named(*a.store, "D1").name(), "From b, later");
    EXPECT_EQ(named(*b.store, "D1").name(), "From b, later");

    // 11: b edits a decision a deleted, without having fetched: the edit makes it anew.
    a.store->dispatch(ZerezozuStoreAction::removeZerezozu("D2"));
    a.sync();
    Zerezozu orphan = named(*b.store, "D2");
    orphan.setName("Edited after the deletion");
    b.store->save(orphan);
    // It takes two sends. The first is refused because b's copy still carries the system fields of
    // the deleted record, and it clears them; the second can then create the record anew.
    sendOnly(b);
    EXPECT_FALSE(named(*b.store, "D2").recordData()) << "its stale system fields are gone";
    sendOnly(b);
    a.sync();
    EXPECT_EQ(named(*a.store, "D2").name(), "Edited after the deletion");

    // Network-like failures are only logged and stay pending; the cycle fails, the last
    // clean send is kept.
    const auto sentBefore = b.manager->savedState().lastSentRecordIDs();
    for (const CloudError::Code code :
         {CloudError::Code::networkUnavailable, CloudError::Code::networkFailure,
          CloudError::Code::serviceUnavailable, CloudError::Code::notAuthenticated,
          CloudError::Code::operationCancelled, CloudError::Code::zoneBusy}) {
        SCOPED_TRACE(static_cast<int>(code));
        b.engine().setNetworkFailure(code);
        // From the second round on D1 is still pending from the round before. Six codes must give
        // six log lines in all, so D1 is tried once a round and not once for each save.
        b.store->save(named(*b.store, "D1"));
        b.sync();
        EXPECT_EQ(b.manager->syncStatus().kind(), SyncManager::SyncStatus::Kind::failed);
        EXPECT_TRUE(b.hasPendingChanges());
    }
    EXPECT_EQ(log.linesContaining("Retryable error saving <RecordID: D1").size(), 6U);
    EXPECT_EQ(b.manager->savedState().lastSentRecordIDs(), sentBefore);
    b.engine().setNetworkFailure(std::nullopt);
    // Nothing is saved again here: the change kept through the failures goes out by itself once
    // the network is back.
    b.sync();
    EXPECT_EQ(b.manager->syncStatus().kind(), SyncManager::SyncStatus::Kind::success);

    // 25: a full account warns and keeps the change until there is room again.
    cloud.database().setQuotaFull(true);
    b.store->save(named(*b.store, "D1"));
    b.sync();
    // This code is logged as unknown, not as retryable, but the change stays pending all the same,
    // and the sync after room is made sends it.
    EXPECT_EQ(log.linesContaining("Unknown error saving record <RecordID: D1").size(), 1U);
    EXPECT_TRUE(b.hasPendingChanges());
    cloud.database().setQuotaFull(false);
    b.sync();
    EXPECT_FALSE(b.hasPendingChanges());

    // 26: the zone is gone; the save brings the zone back, then the record.
    cloud.database().deleteZone(SyncableRecords::zoneID());
    Zerezozu late = named(*b.store, "D1");
    late.setName("Into a new zone");
    b.store->save(late);
    // The first send fails on the absent zone and queues the zone's creation, seen below as one
    // pending database change. The second send makes the zone and then saves the record into it.
    sendOnly(b);
    EXPECT_EQ(b.engine().state().pendingDatabaseChanges().size(), 1U);
    sendOnly(b);
    EXPECT_TRUE(cloud.database().record(SyncableRecords::recordID("D1")));
    // Reading the name shows that the record in the new zone carries the latest edit, not just
    // that some D1 exists.
    EXPECT_EQ(cloud.database()
                  .record(SyncableRecords::recordID("D1"))
                  ->encryptedValues()
                  .get<std::string>("name"),
              "Into a new zone");
}

TEST_F(SyncManagerEngineTest, SigningOutKeepsTheDataAndSwitchingUploadsItToTheNewAccount) {
    Device &a = device("a");
    a.store->save(StoreTest::decision("D1"));
    a.store->saveTag(StoreTest::tag("T1"), false);
    a.setup();
    a.sync();
    // The fields have to be there first, or finding them gone after the sign-out would prove
    // nothing.
    ASSERT_TRUE(named(*a.store, "D1").recordData());

    cloud.accounts.signOut();
    // The device learns of the sign-out during this sync, which drops the record's system fields
    // but leaves the decision itself.
    a.sync();
    EXPECT_EQ(log.linesContaining("iCloud signed out - clearing etags, keeping local data").size(),
              1U);
    EXPECT_FALSE(named(*a.store, "D1").recordData());
    EXPECT_EQ(names(*a.store), std::vector<std::string>{"Decision D1"});
    EXPECT_FALSE(a.hasPendingChanges()) << "nothing is uploaded while signed out";

    cloud.accounts.signIn("bob");
    a.sync();
    EXPECT_EQ(
        log.linesContaining("iCloud signed in - clearing etags and uploading local data").size(),
        2U)
        << "the first contact with the account counted as a sign-in too";
    // Opens bob's own database file, so the records are looked for in that account and not in the
    // one used before.
    Platform::Cloud::CloudDatabase bob(cloud.accounts.databaseFile("bob"));
    EXPECT_TRUE(bob.record(SyncableRecords::recordID("D1")));
    EXPECT_TRUE(bob.record(SyncableRecords::recordID("T1")));

    // There is no sign-out in between this time, so the manager sees one account replaced by
    // another and takes the switch path. This account still has D1 and T1 from the first upload,
    // so the new saves meet existing records.
    cloud.accounts.signIn("alice");
    a.sync();
    EXPECT_EQ(
        log.linesContaining("iCloud account switched - clearing etags and uploading to new account")
            .size(),
        1U);
    EXPECT_FALSE(a.hasPendingChanges()) << "the records already there were merged and kept";
    EXPECT_EQ(names(*a.store), std::vector<std::string>{"Decision D1"});
}

TEST_F(SyncManagerEngineTest, AZoneDeletionClearsTheOtherDeviceAndAResetUploadsEverythingAgain) {
    Device &a = device("a");
    Device &b = device("b");
    a.store->save(StoreTest::decision("D1"));
    a.store->save(StoreTest::decision("D2"));
    connect(a, b);
    // Removed on a while it was not syncing: still in a's last clean send.
    a.store->dispatch(ZerezozuStoreAction::removeZerezozu("D2"));
    // Takes the queued deletion away again, so that the list of records last sent is the only
    // trace that D2 was ever in the cloud.
    a.engine().state().remove(
        {PendingRecordZoneChange::deleteRecord(SyncableRecords::recordID("D2"))});

    cloud.database().deleteZone(SyncableRecords::zoneID(), /*purged=*/true);
    b.sync();
    EXPECT_TRUE(b.store->userData().zerezozuList().empty());
    EXPECT_EQ(log.linesContaining("Zone Zerezozu deleted, reason: purged").size(), 1U);
    EXPECT_EQ(log.linesContaining("remove_local_data_zone_deleted").size(), 1U);

    // On a, the user resets sync; the next launch uploads everything into a new zone and
    // deletes what is gone locally.
    a.manager->resetSyncState();
    a.store->waitForPendingWrites();
    devices.erase("a");
    Device &relaunched = device("a");
    relaunched.store->load();
    relaunched.setup();
    EXPECT_EQ(log.linesContaining("Uploading all data (1 records)").size(), 1U);
    EXPECT_TRUE(std::count(relaunched.engine().state().pendingRecordZoneChanges().begin(),
                           relaunched.engine().state().pendingRecordZoneChanges().end(),
                           PendingRecordZoneChange::deleteRecord(SyncableRecords::recordID("D2"))));
    relaunched.sync(); // D1 still names its record in the old zone: unknownItem, sent anew
    relaunched.sync();
    EXPECT_FALSE(relaunched.hasPendingChanges());
    EXPECT_TRUE(cloud.database().record(SyncableRecords::recordID("D1")));
    b.sync();
    EXPECT_EQ(names(*b.store), std::vector<std::string>{"Decision D1"});
}

TEST_F(SyncManagerEngineTest, AResetIsNotUndoneByTheRunningEnginesNextState) {
    Device &a = device("a");
    a.setup();
    a.sync();
    // The engine keeps running after the reset and goes on producing states of its own. Storing
    // one would make the next launch resume from it instead of uploading everything.
    a.manager->resetSyncState();
    // Gives the engine something to send, so that its state changes after the reset.
    a.store->save(StoreTest::decision("D1"));
    a.sync();
    EXPECT_EQ(a.manager->savedState().engineState(), std::nullopt);
    EXPECT_TRUE(a.manager->savedState().needsFullUpload());
    EXPECT_FALSE(log.linesContaining("Not keeping the engine's state").empty());
}

TEST_F(SyncManagerEngineTest, ARecordComingBackNeverBringsBackWhatWasDeletedMeanwhile) {
    Device &a = device("a");
    Device &b = device("b");
    a.store->save(StoreTest::decision("D1"));
    connect(a, b);
    // Built while D1 still exists, as the record is made from the stored decision. It serves below
    // both as the save that succeeded and as the server's copy in the conflict.
    const Record sent = makeRecord(named(*a.store, "D1"));

    // The save of D1 is reported after D1 was deleted here.
    a.store->dispatch(ZerezozuStoreAction::removeZerezozu("D1"));
    // The events are handed to the manager directly, which fixes the order: the answer arrives
    // after the local deletion, whatever the engine would have done.
    Events::SentRecordZoneChanges saved;
    saved.savedRecords = {sent};
    a.manager->handleSentRecordZoneChanges(saved);
    EXPECT_FALSE(a.store->userData().zerezozu("D1"));

    // A conflict for it: applied to nothing, and its pending deletion stays.
    Events::SentRecordZoneChanges conflict;
    // A conflict is normally merged and saved again. With no local decision left to merge into, a
    // new save would take the place of the pending deletion and bring D1 back.
    conflict.failedRecordSaves.push_back(
        {sent, CloudError(CloudError::Code::serverRecordChanged, {}, sent)});
    a.manager->handleSentRecordZoneChanges(conflict);
    EXPECT_FALSE(a.store->userData().zerezozu("D1"));
    EXPECT_EQ(a.engine().state().pendingRecordZoneChanges(),
              std::vector{PendingRecordZoneChange::deleteRecord(SyncableRecords::recordID("D1"))});

    // Another device's newer edit, fetched before the deletion went out: the deletion wins.
    Zerezozu edited = named(*b.store, "D1");
    edited.setName("Edited on b");
    b.store->save(edited);
    // b's edit reaches the server before a's deletion, so a meets a newer record when it syncs.
    // The last sync lets b fetch the outcome.
    b.sync();
    a.sync();
    b.sync();
    EXPECT_FALSE(a.store->userData().zerezozu("D1"));
    EXPECT_FALSE(b.store->userData().zerezozu("D1"));
}

TEST_F(SyncManagerEngineTest, AppliedRecordsFollowTheStoreRulesAndNeverMakeTheAllTag) {
    Device &a = device("a");
    a.store->save(StoreTest::decision("D1"));
    a.store->saveTag(StoreTest::tag("T1"), false);
    a.setup();
    // The setup has queued D1 and T1. They are copied out and removed, so anything pending later
    // must come from applying the cloud's records.
    const auto uploads = a.engine().state().pendingRecordZoneChanges();
    a.engine().state().remove(uploads);

    Record fresh("Zerezozu", SyncableRecords::recordID("D9"));
    Syncable<Zerezozu>::write(StoreTest::decision("D9"), fresh);
    Record all("Tag", SyncableRecords::recordID(std::string(Tag::allID)));
    Syncable<Tag>::write(Tag(std::string(Tag::allID), "All"), all);
    Record other("Other", SyncableRecords::recordID("X"));
    // The batch mixes what is applied with what is not: the "all" tag, a record of another type
    // and the deletion of an id that is not there. The log still counts 3 saves and 2 deletions,
    // since it counts what came in.
    a.store->applyCloudChanges({fresh, all, other}, {SyncableRecords::recordID("T1"),
                                                     SyncableRecords::recordID("nothing")});

    EXPECT_EQ(log.linesContaining("sync_from_cloud: 3 saves, 2 deletions").size(), 1U);
    EXPECT_EQ(log.linesContaining("Ignoring a cloud tag record that names the \"all\" tag").size(),
              1U);
    EXPECT_TRUE(a.store->userData().zerezozu("D9"));
    EXPECT_NE(a.store->userData().selectedZerezozuID(), "D9");
    EXPECT_TRUE(a.store->userData().tags().empty()) << "T1 deleted, \"all\" never added";
    EXPECT_TRUE(a.engine().state().pendingRecordZoneChanges().empty())
        << "nothing applied from the cloud goes back";

    const std::vector<Platform::Cloud::RecordID> ids = a.store->allRecordIDs();
    // D1 was there and D9 came in; T1 is gone and neither the "all" tag nor the record of the
    // other type was added, which leaves two.
    EXPECT_EQ(ids.size(), 2U);
    EXPECT_FALSE(a.store->record(SyncableRecords::recordID("gone")));
}

TEST_F(SyncManagerEngineTest,
       AStoreFileThatDidNotReadOrIsGoneIsFilledFromTheCloudAndDeletesNothing) {
    // With the engine's state as the last run left it, and with it forgotten by a reset; the
    // store file damaged, or deleted by hand while the engine's state stayed.
    for (const bool resetBefore : {false, true}) {
        // The four rounds use one cloud account, so each has its own folder and puts its name
        // before its ids, as in kept-goneD1. Otherwise a round could find the records of another.
        for (const bool gone : {false, true}) {
            const std::string name =
                std::string(resetBefore ? "reset" : "kept") + (gone ? "-gone" : "-damaged");
            SCOPED_TRACE(name);
            {
                Device &a = device(name);
                for (const char *id : {"D1", "D2", "D3"}) {
                    a.store->save(StoreTest::decision(name + id));
                }
                a.setup();
                a.sync();
                a.sync();
                // These ids are what makes the case dangerous. Set against an empty store, each
                // would look like something deleted locally and be removed from the cloud. At
                // least three are asked for, as a later round can also hold records fetched from
                // earlier ones.
                ASSERT_GE(a.manager->savedState().lastSentRecordIDs().size(), 3U);
                if (resetBefore) {
                    a.manager->resetSyncState();
                }
            }
            devices.erase(name); // quits
            const std::filesystem::path file =
                cloud.folder.path() / name / "Documents" / "WheelwiseSession.plist";
            if (gone) {
                std::filesystem::remove(file);
            } else {
                // JSON that breaks off in the middle, so the file exists but cannot be parsed.
                writeFile(file, "{\"zerezozuList\": [tru");
            }

            Device &again = device(name);
            again.store->load();
            // Only the damaged file is reported as unreadable. A missing one gives no such sign,
            // yet must not lead to deletions either.
            ASSERT_EQ(again.store->unreadableFile().has_value(), !gone);
            again.setup();
            again.sync();
            again.sync();

            for (const char *id : {"D1", "D2", "D3"}) {
                EXPECT_TRUE(again.store->userData().zerezozu(name + id))
                    << "back from the cloud: " << id;
                EXPECT_TRUE(cloud.database().record(SyncableRecords::recordID(name + id)))
                    << "still in the account: " << id;
            }
        }
    }
}

TEST_F(SyncManagerEngineTest, DecisionsThatRepeatAnIdAreAllKeptAndAllReachTheCloud) {
    Device &a = device("a");
    Zerezozu first = StoreTest::decision("SAME", "0|a");
    Zerezozu second = StoreTest::decision("SAME", "0|b");
    second.setName("The second one");
    // Written straight to the file, because saving the second decision through the store would
    // replace the first under the same id.
    writeFile(cloud.folder.path() / "a" / "Documents" / "WheelwiseSession.plist",
              StoreTest::json(StoreTest::userData({first, second, StoreTest::decision("OTHER")})));

    a.store->load();
    const std::vector<Zerezozu> &list = a.store->userData().zerezozuList();
    ASSERT_EQ(list.size(), 3U);
    // The earlier decision keeps the id and the later one gets a new one, so a record already in
    // the cloud under SAME still belongs to the first.
    EXPECT_EQ(list[0].id(), "SAME");
    EXPECT_NE(list[1].id(), "SAME");
    EXPECT_EQ(list[1].name(), "The second one");
    EXPECT_EQ(log.linesContaining("repeats the id of an earlier one").size(), 1U);

    // As after an earlier upload: only the renamed one is new to the account, and it is sent.
    a.manager->savedState().setNeedsFullUpload(false);
    a.setup();
    // The new id is not known beforehand, so it is read from the loaded list.
    EXPECT_EQ(
        a.engine().state().pendingRecordZoneChanges(),
        std::vector{PendingRecordZoneChange::saveRecord(SyncableRecords::recordID(list[1].id()))});
    a.sync();
    Device &b = device("b");
    b.setup();
    // All three arrive although one was pending after setup: the first contact with the account
    // counts as a sign-in, which uploads the local data.
    b.sync();
    EXPECT_EQ(names(*b.store).size(), 3U);
}

// An upload cut short (the program asked to end half-way) keeps where it stood: the next launch
// sends only what had not reached the cloud, and the batches that were on their way, instead of
// everything again.
TEST_F(SyncManagerEngineTest, AnUploadCutShortGoesOnFromWhereItStood) {
    // Above the count from which confirmations are held back.
    constexpr int count = 2'600;
    const auto id = [](int index) { return "D" + std::to_string(index); };
    std::size_t inTheCloud = 0;
    {
        // Made directly and not through device(), which would hand the fixture's scheduler to the
        // second launch as well.
        Device a(cloud.folder.path() / "a", cloud.accounts.root(), scheduler, clock);
        std::vector<Zerezozu> list;
        for (int index = 0; index < count; ++index) {
            list.push_back(StoreTest::decision(id(index), "0|" + id(index) + ":"));
        }
        a.store->dispatch(ZerezozuStoreAction::replaceUserData(StoreTest::userData(list), {}),
                          ZerezozuStoreActionSource::sync);
        a.setup();
        int reports = 0;
        a.interposer->meanwhile = [&reports] { ++reports; };
        // Started but not driven to its end, so that the loop below can stop it part-way.
        QCoro::Task<> running = a.manager->performSync();
        // Each round moves the virtual time by 1 ms and then really sleeps, so that work on other
        // threads can catch up. The limit of 100,000 rounds, at least 10 seconds of sleep, keeps a
        // stalled upload from hanging the test.
        for (int round = 0; reports < 30 && round < 100'000; ++round) {
            scheduler.advance(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ASSERT_GE(reports, 30);
        // As the program does when it is asked to end.
        a.manager->saveStateNow();
        a.store->waitForPendingWrites();
        Platform::Cloud::CloudDatabase database = cloud.database();
        for (int index = 0; index < count; ++index) {
            inTheCloud += database.record(SyncableRecords::recordID(id(index))) ? 1 : 0;
        }
        // The bounds below depend on this. With 400 or fewer records in the cloud, the upper limit
        // would be 2,600 or more, and sending everything again would pass.
        ASSERT_GT(inTheCloud, 400U);
        ASSERT_LT(inTheCloud, static_cast<std::size_t>(count));
    }
    // The old engine's last work stays with the scheduler it was on.
    ZerezozuCore::VirtualScheduler later;
    Device again(cloud.folder.path() / "a", cloud.accounts.root(), later, clock);
    again.store->load();
    again.setup();
    const std::size_t pending = again.engine().state().pendingRecordZoneChangeCount();
    // At most the batches that were on their way (a few of a hundred records) are sent again.
    EXPECT_LE(pending, count - inTheCloud + 400);
    // With 1,000 of the 2,600 records in the cloud, between 1,600 and 2,000 may be pending. Fewer
    // would mean that records never sent were forgotten.
    EXPECT_GE(pending, count - inTheCloud);
    CloudTestSupport::drive(again.manager->performSync(), later);
    EXPECT_FALSE(again.hasPendingChanges());
    EXPECT_EQ(again.store->userData().zerezozuList().size(), static_cast<std::size_t>(count));
}

// A large store's ids sent last are made beside the main thread and kept a moment after the
// send ends, all of them.
TEST_F(SyncManagerEngineTest, TheIdsSentLastOfALargeStoreAreAllKeptAMomentLater) {
    // Just above the count from which the ids are made later, so the delayed path is the one
    // tested.
    const int count = static_cast<int>(ZerezozuStore::recordIDsLaterFrom) + 50;
    Device &a = device("a");
    std::vector<Zerezozu> list;
    for (int index = 0; index < count; ++index) {
        list.push_back(StoreTest::decision("D" + std::to_string(index)));
    }
    a.store->dispatch(ZerezozuStoreAction::replaceUserData(StoreTest::userData(list), {}),
                      ZerezozuStoreActionSource::sync);
    a.setup();
    a.sync();
    ASSERT_FALSE(a.hasPendingChanges());
    // The end of the send does not mean the list is complete. The virtual clock runs through the
    // delay while the real sleep lets the other thread work, for at most 2,000 rounds.
    for (int round = 0; round < 2'000 && a.manager->savedState().lastSentRecordIDs().size() <
                                             static_cast<std::size_t>(count);
         ++round) {
        scheduler.advance(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::vector<PersistedRecordID> sent = a.manager->savedState().lastSentRecordIDs();
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(count));
    // A set drops repeats, so equal sizes below mean that no id was kept twice in place of
    // another.
    const std::set<std::string> names = [&sent] {
        std::set<std::string> made;
        for (const PersistedRecordID &id : sent) {
            made.insert(id.recordName());
        }
        return made;
    }();
    EXPECT_EQ(names.size(), sent.size());
    // Checks both ends of the range, D0 and the last index, count - 1.
    EXPECT_TRUE(names.contains("D0") && names.contains("D" + std::to_string(count - 1)));
}
