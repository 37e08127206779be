/*
 * Builds the app's stores and sync managers, connects them and starts them. The constructor only
 * wires objects together from the given Environment; setup() then loads the data and runs the
 * launch steps, some directly and some as scheduled tasks. The first container registers itself as
 * the shared one, which create() hands to the QML engine, so it has to exist before the screens
 * load.
 */
#include "Zerezozu/AppContainer.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Managers/GrowthManager.h"
#include "Zerezozu/Managers/StorageManager.h"
#include "Zerezozu/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Store/LiveZerezozuStoreCloudSync.h"
#include "Zerezozu/Store/LiveZerezozuStoreWidgetReloader.h"
#include "Zerezozu/Store/NSUserActivityZerezozuStoreDeleter.h"
#include "Zerezozu/Store/WatchZerezozuStoreSyncAdapter.h"
#include "Zerezozu/Utilities/Haptic.h"
#include "Zerezozu/Utilities/Log.h"
#include "Zerezozu/Utilities/SoundPlayer/AudioEngineSoundPlayer.h"
#include "Zerezozu/Utilities/SoundPlayer/SoundPlayer.h"

#include <QJSEngine>
#include <QPointer>
#include <chrono>
#include <exception>
#include <string>
#include <utility>

namespace {

// Not owned. It is a plain pointer without locking, and is null before the first container and
// after that one is destroyed.
AppContainer *sharedContainer = nullptr;

// Cloud sync and the result history exist on systems 17 and later.
bool systemHasCloudFeatures() {
    return Platform::PlatformInfo::isAtLeast(17);
}

} // namespace

AppContainer::LaunchSteps AppContainer::liveLaunchSteps() {
    return {
        .setupHistoryStorage =
            [](bool iCloudSyncEnabled) { StorageManager::shared().setup(iCloudSyncEnabled); },
        .setupGrowth = [] { GrowthManager::shared().setup(); },
        .preloadAudio = [] { AudioEngineManager::shared().preload(); },
    };
}

AppContainer::AppContainer(QObject *parent)
    : AppContainer(Environment{}, parent) {}

AppContainer::AppContainer(Environment environment, QObject *parent)
    : QObject(parent)
    , m_scheduler(environment.scheduler)
    , m_launchSteps(std::move(environment.launchSteps)) {
    // The environment's services are copied here and below, and moved only into the preference
    // store, their last user. Moving one earlier could leave a later consumer with an emptied
    // value.
    m_syncManager = std::make_unique<SyncManager>(environment.standardDefaults);
    m_watchSyncManager =
        std::make_unique<WatchZerezozuSyncManager>(environment.watchSession, scheduler());

    // The adapters are given the two sync managers by reference, so both managers must be made
    // before the store and its executor.
    DefaultZerezozuStoreEffectExecutor::Dependencies dependencies{
        .watchSync = std::make_shared<WatchZerezozuStoreSyncAdapter>(*m_watchSyncManager),
        .cloudSync = std::make_shared<LiveZerezozuStoreCloudSync>(*m_syncManager),
        .userActivityDeleter =
            std::make_shared<NSUserActivityZerezozuStoreDeleter>(environment.userActivities),
    };
    m_zerezozuStore = std::make_unique<ZerezozuStore>(
        std::string(ZerezozuStore::defaultStoreFileName), ZerezozuStoreReducer(),
        std::make_unique<DefaultZerezozuStoreEffectExecutor>(std::move(dependencies)),
        ZerezozuStore::Environment{
            .documentsFolder = environment.documentsFolder,
            .appGroup = environment.appGroup,
            .widgetReloader =
                std::make_shared<LiveZerezozuStoreWidgetReloader>(environment.widgetCenter),
            .scheduler = &scheduler(),
        });

    m_preferenceStore = std::make_unique<PreferenceStore>(PreferenceStore::Environment{
        .standardDefaults = std::move(environment.standardDefaults),
        .appGroup = std::move(environment.appGroup),
        .widgetCenter = std::move(environment.widgetCenter),
    });

    // Needs m_preferenceStore, so it comes after that store is made.
    bindProviders();
    connect(m_preferenceStore.get(), &PreferenceStore::preferenceChanged, this,
            &AppContainer::changed);

    // A second container doesn't replace the first, and the destructor clears the pointer only for
    // the container that holds it.
    if (!sharedContainer) {
        sharedContainer = this;
    }
}

AppContainer::~AppContainer() {
    if (sharedContainer == this) {
        sharedContainer = nullptr;
    }
}

AppContainer *AppContainer::shared() {
    return sharedContainer;
}

AppContainer *AppContainer::create(QQmlEngine *, QJSEngine *) {
    AppContainer *container = shared();
    if (!container) {
        Log::error("The screens asked for the app container before the program made it");
        return nullptr;
    }
    // The engine would otherwise take ownership of the object a singleton factory returns, and
    // could delete a container that the program owns.
    QJSEngine::setObjectOwnership(container, QJSEngine::CppOwnership);
    return container;
}

void AppContainer::bindProviders() {
    // Weakly held: a switch outliving the store answers "on", as before it was bound.
    const QPointer<PreferenceStore> preferenceStore = m_preferenceStore.get();
    // These providers are shared by the whole process, so the container built last decides which
    // preference store they read. They look the preference up at each call, so a changed switch
    // applies at once.
    Haptic::isEnabledProvider = [preferenceStore] {
        return preferenceStore ? preferenceStore->preference().isHapticEnabled() : true;
    };
    SoundPlayer::shared().isSoundEnabledProvider = [preferenceStore] {
        return preferenceStore ? preferenceStore->preference().isSoundEnabled() : true;
    };
}

void AppContainer::setup() {
    // Set before any step, so that a call from inside one, or any later call, does nothing.
    if (m_didSetup) {
        return;
    }
    m_didSetup = true;

    // The order matters: ranks are initialised on the loaded data, and the watch manager is then
    // given the user data that results from both.
    m_zerezozuStore->load();
    m_zerezozuStore->initializeRanksIfNeeded();
    m_watchSyncManager->setup(m_zerezozuStore->userData(), m_preferenceStore.get());

    if (systemHasCloudFeatures()) {
        // Read once: a change of the switch takes effect at the next launch, for both.
        const bool iCloudSyncEnabled = m_preferenceStore->preference().iCloudSyncEnabled();
        // Given the store only after it has loaded.
        m_syncManager->setup(m_zerezozuStore.get(), iCloudSyncEnabled);
        // The task holds copies of the step and the switch, not the container, so it can still run
        // after the container is gone.
        scheduler().schedule(
            std::chrono::nanoseconds::zero(),
            [setupHistoryStorage = m_launchSteps.setupHistoryStorage, iCloudSyncEnabled] {
                if (!setupHistoryStorage) {
                    return;
                }
                // A failure to set up the history is logged and goes no further, so the launch
                // carries on without it.
                try {
                    setupHistoryStorage(iCloudSyncEnabled);
                } catch (const std::exception &error) {
                    Log::error("Failed to setup storage manager", &error);
                }
            });
    }

    // Runs directly inside setup() on every system version; an empty step is skipped.
    if (m_launchSteps.setupGrowth) {
        m_launchSteps.setupGrowth();
    }

    // Queued behind the launch, and then on a task of its own, so nothing waits for it.
    scheduler().schedule(std::chrono::nanoseconds::zero(),
                         [scheduler = &scheduler(), preloadAudio = m_launchSteps.preloadAudio] {
                             // The first task only queues the second, which does the preloading.
                             // The scheduler is captured as a plain pointer, so it must outlive
                             // the first task, though the container need not.
                             if (preloadAudio) {
                                 scheduler->schedule(std::chrono::nanoseconds::zero(),
                                                     preloadAudio);
                             }
                         });
}

ZerezozuCore::Scheduler &AppContainer::scheduler() const {
    // Looked up at each call, so without a given scheduler the main scheduler of that moment is
    // used.
    return m_scheduler ? *m_scheduler : ZerezozuCore::mainScheduler();
}
