#pragma once

#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Cloud/SyncEngine.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/LiveZerezozuStoreCloudSync.h"
#include "Zerezozu/Domain/Store/SyncManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Platform/Cloud/CloudTestSupport.h"
#include "tests/Support/TemporaryFolder.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace SyncTest {

// One clock for every device of a test, so that change dates order the edits of all devices.
class SharedClock {
public:
    ZerezozuCore::Date now() const { return m_now; }
    // Each edit a moment after the one before.
    ZerezozuCore::Date tick() {
        m_now = m_now.addingTimeInterval(1);
        return m_now;
    }

private:
    ZerezozuCore::Date m_now = ZerezozuCore::Date::fromTimeIntervalSinceReferenceDate(700'000'000);
};

// Passes every store change on to the real executor, counting the changes and the saves
// (each data change is one publish and one write of the store file).
class CountingExecutor final : public ZerezozuStoreEffectExecuting {
public:
    struct Counts {
        int changes = 0;
        int saves = 0;
    };

    CountingExecutor(std::unique_ptr<ZerezozuStoreEffectExecuting> inner, Counts &counts)
        : m_inner(std::move(inner))
        , m_counts(counts) {}

    void execute(const std::vector<ZerezozuStoreEffect> &effects, const SharedUserData &userData,
                 ZerezozuStoreEffectTarget &store) override {
        ++m_counts.changes;
        for (const ZerezozuStoreEffect &effect : effects) {
            if (std::holds_alternative<ZerezozuStoreEffect::UserDataChanged>(effect.value())) {
                ++m_counts.saves;
            }
        }
        m_inner->execute(effects, userData, store);
    }

private:
    std::unique_ptr<ZerezozuStoreEffectExecuting> m_inner;
    Counts &m_counts;
};

// An engine on the cloud root that syncs only when asked to, in the scheduler's time.
inline std::unique_ptr<Platform::Cloud::SyncEngine>
engine(const std::filesystem::path &cloudRoot, std::optional<ZerezozuCore::Json> state,
       Platform::Cloud::SyncEngineDelegate &delegate, ZerezozuCore::VirtualScheduler &scheduler) {
    return std::make_unique<Platform::Cloud::SyncEngine>(Platform::Cloud::SyncEngine::Configuration{
        .cloudRoot = cloudRoot,
        .stateSerialization = std::move(state),
        .delegate = &delegate,
        .automaticallySync = false,
        .scheduler = &scheduler,
    });
}

// Stands between a sync engine and its sync manager and passes everything on unchanged. After
// each batch the engine builds and each report of sent or fetched records the manager takes,
// it calls `meanwhile`: the moments of a send at which the batches built before are on their
// way, when a user's edits can come between the engine's steps.
class Interposer final : public Platform::Cloud::SyncEngineDelegate {
public:
    explicit Interposer(Platform::Cloud::SyncEngineDelegate &inner)
        : m_inner(inner) {}

    QCoro::Task<> handleEvent(Platform::Cloud::SyncEngineEvent event,
                              Platform::Cloud::SyncEngine &engine) override {
        namespace Events = Platform::Cloud::SyncEngineEvents;
        const bool sent = std::holds_alternative<Events::SentRecordZoneChanges>(event);
        const bool report = sent || std::holds_alternative<Events::FetchedRecordZoneChanges>(event);
        if (sent && !m_onTheirWay.empty()) {
            m_onTheirWay.pop_front(); // the engine reports its batches in the order it built them
        } else if (std::holds_alternative<Events::WillSendChanges>(event)) {
            m_onTheirWay.clear();
        }
        co_await m_inner.handleEvent(std::move(event), engine);
        if (report) {
            act();
        }
    }

    QCoro::Task<std::optional<Platform::Cloud::RecordZoneChangeBatch>>
    nextRecordZoneChangeBatch(Platform::Cloud::SendChangesContext context,
                              Platform::Cloud::SyncEngine &engine) override {
        // Named: see SyncManager::performSync().
        auto building = m_inner.nextRecordZoneChangeBatch(std::move(context), engine);
        std::optional<Platform::Cloud::RecordZoneChangeBatch> batch = co_await building;
        if (batch) {
            std::vector<std::string> names;
            for (const Platform::Cloud::Record &record : batch->recordsToSave) {
                names.push_back(record.recordID().recordName);
            }
            for (const Platform::Cloud::RecordID &recordID : batch->recordIDsToDelete) {
                names.push_back(recordID.recordName);
            }
            m_onTheirWay.push_back(std::move(names));
            act();
        }
        co_return batch;
    }

    std::optional<std::set<std::string>> fetchedZoneNames() const override {
        return m_inner.fetchedZoneNames();
    }

    // The batches built and not yet reported on; the most there were at a call of `meanwhile`.
    std::size_t batchesOnTheirWay() const { return m_onTheirWay.size(); }
    std::size_t mostOnTheirWay() const { return m_mostOnTheirWay; }
    // The names of the records in them.
    std::set<std::string> recordsOnTheirWay() const {
        std::set<std::string> names;
        for (const std::vector<std::string> &batch : m_onTheirWay) {
            names.insert(batch.begin(), batch.end());
        }
        return names;
    }

    std::function<void()> meanwhile;

private:
    void act() {
        if (meanwhile) {
            m_mostOnTheirWay = std::max(m_mostOnTheirWay, m_onTheirWay.size());
            meanwhile();
        }
    }

    Platform::Cloud::SyncEngineDelegate &m_inner;
    std::deque<std::vector<std::string>> m_onTheirWay;
    std::size_t m_mostOnTheirWay = 0;
};

// One installation: its own home (store file; defaults in a suite named after the home) and a sync
// manager whose engine talks to the shared cloud root, in virtual time and only when asked to.
class Device {
public:
    Device(const std::filesystem::path &home, const std::filesystem::path &cloudRoot,
           ZerezozuCore::VirtualScheduler &scheduler, SharedClock &clock)
        : m_scheduler(scheduler)
        // Each device's defaults a suite of its own beside the standard one.
        , m_defaults(*Platform::UserDefaults::suite("sync-test-" + home.filename().string())) {
        manager = std::make_unique<SyncManager>(
            m_defaults,
            [this, cloudRoot, &scheduler](std::optional<ZerezozuCore::Json> state,
                                          Platform::Cloud::SyncEngineDelegate &delegate) {
                interposer = std::make_unique<Interposer>(delegate);
                return SyncTest::engine(cloudRoot, std::move(state), *interposer, scheduler);
            });
        store = std::make_unique<ZerezozuStore>(
            "WheelwiseSession.plist", ZerezozuStoreReducer([&clock] { return clock.tick(); }),
            std::make_unique<CountingExecutor>(
                std::make_unique<DefaultZerezozuStoreEffectExecutor>(
                    DefaultZerezozuStoreEffectExecutor::Dependencies{
                        .cloudSync = std::make_shared<LiveZerezozuStoreCloudSync>(*manager)}),
                counts),
            ZerezozuStore::Environment{
                .documentsFolder = home / "Documents",
                .appGroup = [] { return std::optional<Platform::UserDefaults>(); },
                .scheduler = &scheduler,
            });
    }

    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;
    ~Device() {
        if (store) {
            store->waitForPendingWrites();
        }
    }

    void setup(bool enabled = true) { manager->setup(store.get(), enabled); }
    void sync() { CloudTestSupport::drive(manager->performSync(), m_scheduler); }
    Platform::Cloud::SyncEngine &engine() { return *manager->syncEngine(); }
    bool hasPendingChanges() {
        return !engine().state().pendingRecordZoneChanges().empty() ||
               !engine().state().pendingDatabaseChanges().empty();
    }
    const Platform::UserDefaults &defaults() const { return m_defaults; }

    // Before the store, which counts into it.
    CountingExecutor::Counts counts;
    // The engine's delegate, made with the engine: before the manager, which owns the engine.
    std::unique_ptr<Interposer> interposer;
    std::unique_ptr<SyncManager> manager;
    std::unique_ptr<ZerezozuStore> store;

private:
    ZerezozuCore::VirtualScheduler &m_scheduler;
    Platform::UserDefaults m_defaults;
};

// A cloud root with the account "alice" signed in.
class Cloud {
public:
    Cloud() { accounts.signIn("alice"); }

    Platform::Cloud::CloudDatabase database() {
        return Platform::Cloud::CloudDatabase(accounts.databaseFile(*accounts.signedInAccount()));
    }

    TemporaryFolder folder{"sync-cloud"};
    Platform::Cloud::CloudAccounts accounts{folder.path() / "cloud"};
};

} // namespace SyncTest
