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

#include <filesystem>
#include <memory>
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
            m_defaults, [cloudRoot, &scheduler](std::optional<ZerezozuCore::Json> state,
                                                Platform::Cloud::SyncEngineDelegate &delegate) {
                return std::make_unique<Platform::Cloud::SyncEngine>(
                    Platform::Cloud::SyncEngine::Configuration{
                        .cloudRoot = cloudRoot,
                        .stateSerialization = std::move(state),
                        .delegate = &delegate,
                        .automaticallySync = false,
                        .scheduler = &scheduler,
                    });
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
