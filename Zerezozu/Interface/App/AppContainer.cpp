#include "Zerezozu/Interface/App/AppContainer.h"

#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Managers/GrowthManager.h"
#include "Zerezozu/Domain/Managers/History/HistoryCloudMirror.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Managers/WatchZerezozuStoreSyncAdapter.h"
#include "Zerezozu/Domain/Services/AlternateIconService.h"
#include "Zerezozu/Domain/Services/Login/WechatService.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/LiveZerezozuStoreCloudSync.h"
#include "Zerezozu/Domain/Store/LiveZerezozuStoreWidgetReloader.h"
#include "Zerezozu/Domain/Store/NSUserActivityZerezozuStoreDeleter.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/AudioEngineSoundPlayer.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundPlayer.h"
#include "Zerezozu/Interface/App/ImportPrompt.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/Login/ProviderAppWindows.h"
#include "ZerezozuCore/ServiceSlot.h"

#if __has_include("Zerezozu/Interface/UI/ZerezozuWheel/Tips/TipManager.h")
#include "Zerezozu/Interface/UI/ZerezozuWheel/Tips/TipManager.h"
#endif

#include <QJSEngine>
#include <QPointer>
#include <chrono>
#include <exception>
#include <string>
#include <utility>

namespace {

AppContainer *sharedContainer = nullptr;

// The wait for the ad set-up of the Chinese edition before the launch goes on without it.
constexpr std::uint64_t splashAdSetupTimeoutNanoseconds = 3'000'000'000;

void setupLiveTips(ZerezozuStore *zerezozuStore, PreferenceStore *preferenceStore) {
#if __has_include("Zerezozu/Interface/UI/ZerezozuWheel/Tips/TipManager.h")
    TipManager::shared().setup(zerezozuStore, preferenceStore);
#else
    (void)zerezozuStore;
    (void)preferenceStore;
#endif
}

// Cloud sync and the result history exist on systems 17 and later.
bool systemHasCloudFeatures() {
    return Platform::PlatformInfo::isAtLeast(17);
}

} // namespace

// The environment's platform services, each installed in its slot while this lives.
struct AppContainer::ServiceInstallations {
    template<typename Service>
    using Installation = typename ZerezozuCore::ServiceSlot<Service>::Installation;

    explicit ServiceInstallations(const Environment &environment)
        : watchSession(environment.watchSession)
        , widgetCenter(environment.widgetCenter)
        , userActivities(environment.userActivities)
        , notificationCenter(environment.notificationCenter)
        , storefront(environment.storefront)
        , tipsDatastore(environment.tipsDatastore)
        , hapticBackend(environment.hapticBackend)
        , reviewController(environment.reviewController)
        , urlOpener(environment.urlOpener)
        , clipboard(environment.clipboard)
        , eventLogger(environment.eventLogger)
        , speechEngineFactory(environment.speechEngineFactory)
        , providerApps(environment.providerApps) {}

    Installation<Platform::Watch::WatchSession> watchSession;
    Installation<Platform::Widgets::WidgetCenter> widgetCenter;
    Installation<Platform::UserActivities::UserActivityCenter> userActivities;
    Installation<Platform::Notifications::NotificationCenter> notificationCenter;
    Installation<Platform::Storefront::Storefront> storefront;
    Installation<Platform::Tips::Datastore> tipsDatastore;
    Installation<Platform::Haptics::HapticBackend> hapticBackend;
    Installation<Platform::ReviewController> reviewController;
    Installation<Platform::UrlOpener> urlOpener;
    Installation<Platform::Clipboard> clipboard;
    Installation<Platform::Analytics::EventLogger> eventLogger;
    Installation<Platform::Speech::SpeechEngineFactory> speechEngineFactory;
    Installation<Platform::ProviderApps::ConsentPresenter> providerApps;
};

std::shared_ptr<Platform::ProviderApps::ConsentPresenter> AppContainer::liveProviderApps() {
    return ProviderAppWindows::live();
}

AppContainer::LaunchSteps AppContainer::liveLaunchSteps() {
    return {
        .setupHistoryStorage =
            [](bool iCloudSyncEnabled) { StorageManager::shared().setup(iCloudSyncEnabled); },
        .historyContainer = [] { return StorageManager::shared().modelContainer(); },
        .setupGrowth = [] { GrowthManager::shared().setup(); },
        .preloadAudio = [] { AudioEngineManager::shared().preload(); },
        .setupTips = &setupLiveTips,
    };
}

std::optional<std::filesystem::path> AppContainer::liveBackupContainer() {
    // The first start makes a local account, so backups work out of the box; signed out there
    // is no drive.
    Platform::Cloud::CloudAccounts accounts(Platform::StorageLocations::cloudRootFolder());
    const std::optional<std::string> account = accounts.ensureLocalAccount();
    if (!account) {
        return std::nullopt;
    }
    return accounts.accountFolder(*account) / "Drive";
}

AppContainer::AppContainer(Environment environment, QObject *parent)
    : QObject(parent)
    // Only the container of the process hands out its services; another one (a test's second)
    // builds its objects over them but leaves the process's alone.
    , m_installations(sharedContainer ? nullptr
                                      : std::make_unique<ServiceInstallations>(environment))
    , m_scheduler(environment.scheduler)
    , m_launchSteps(std::move(environment.launchSteps))
    , m_zerezozuService(environment.zerezozuService ? std::move(environment.zerezozuService)
                                                    : std::make_shared<ZerezozuService>()) {
    m_syncManager = std::make_unique<SyncManager>(
        environment.standardDefaults,
        environment.syncEngineFactory
            ? std::move(environment.syncEngineFactory)
            : SyncManager::liveEngineFactory(environment.scheduler, environment.syncAutomatically));
    m_historyCloudMirror = std::make_unique<HistoryCloudMirror>(
        environment.standardDefaults,
        SyncManager::liveEngineFactory(environment.scheduler, environment.syncAutomatically));
    m_watchSyncManager =
        std::make_unique<WatchZerezozuSyncManager>(environment.watchSession, scheduler());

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
    m_zerezozuStore->setImportPresenter(std::make_shared<ImportPrompt>());

    m_loginManager = std::make_unique<LoginManager>(LoginManager::Environment{
        .userDefaults = environment.standardDefaults, .service = m_zerezozuService});
    m_preferenceStore = std::make_unique<PreferenceStore>(PreferenceStore::Environment{
        .standardDefaults = std::move(environment.standardDefaults),
        .appGroup = std::move(environment.appGroup),
        .widgetCenter = std::move(environment.widgetCenter),
    });
    m_backupManager = std::make_unique<BackupManager>(
        m_preferenceStore.get(), std::move(environment.backupContainer),
        Platform::StorageLocations::temporaryFolder());
    m_appLaunchController = std::make_unique<AppLaunchController>(
        splashAdSetupTimeoutNanoseconds, m_preferenceStore.get(),
        AppLaunchController::Environment{
            .regionResolver = environment.regionResolver,
            .adManager = environment.adManager,
            .scheduler = environment.scheduler,
        });
    m_appState = std::make_unique<AppState>(*m_appLaunchController);
    // System blue until the preference is read below.
    m_appearance = std::make_unique<AppAppearance>();
    m_urlHandler = std::make_unique<AppURLHandler>(m_zerezozuStore.get(), m_backupManager.get(),
                                                   m_loginManager.get(), m_preferenceStore.get(),
                                                   m_appState.get());

    bindProviders(environment.regionResolver ? *environment.regionResolver
                                             : RegionResolver::shared());
    followPreference();
    connect(m_preferenceStore.get(), &PreferenceStore::preferenceChanged, this,
            &AppContainer::changed);
    connect(m_appState.get(), &AppState::changed, this, &AppContainer::changed);

    if (!sharedContainer) {
        sharedContainer = this;
        ZerezozuService::install(m_zerezozuService);
        // The icon the user chose last time, as the system keeps an alternate icon.
        AlternateIconService::applyWindowIcon(m_preferenceStore->preference().appIcon());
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
    QJSEngine::setObjectOwnership(container, QJSEngine::CppOwnership);
    return container;
}

void AppContainer::bindProviders(RegionResolver &regionResolver) {
    // Every provider holds its target weakly and has a fixed answer for when it is gone, so none
    // of them keeps anything alive.
    regionResolver.accountRegionProvider = m_loginManager->regionProvider();

    const QPointer<LoginManager> loginManager = m_loginManager.get();
    // Each provider reads its guarded pointer once and works with what it got.
    m_zerezozuService->sessionIDProvider = [loginManager]() -> std::optional<std::string> {
        const LoginManager *manager = loginManager.data();
        if (manager == nullptr || !manager->currentUser()) {
            return std::nullopt;
        }
        return manager->currentUser()->sessionID;
    };

    const QPointer<PreferenceStore> preferenceStore = m_preferenceStore.get();
    Haptic::isEnabledProvider = [preferenceStore] {
        const PreferenceStore *store = preferenceStore.data();
        return store != nullptr ? store->preference().isHapticEnabled() : true;
    };
    SoundPlayer::shared().isSoundEnabledProvider = [preferenceStore] {
        const PreferenceStore *store = preferenceStore.data();
        return store != nullptr ? store->preference().isSoundEnabled() : true;
    };

    AppAppearance::bindAccentColorProvider(m_appearance.get());

    const QPointer<AppURLHandler> urlHandler = m_urlHandler.get();
    WechatService::shared().openURLHandler = [urlHandler](const QUrl &url) {
        AppURLHandler *handler = urlHandler.data();
        return handler != nullptr ? handler->handle(url) : false;
    };
}

void AppContainer::followPreference() {
    // The current value at once, then every new one.
    const auto apply = [guardedAppearance = QPointer<AppAppearance>(m_appearance.get()),
                        guardedStore = QPointer<PreferenceStore>(m_preferenceStore.get())] {
        AppAppearance *appearance = guardedAppearance.data();
        const PreferenceStore *preferenceStore = guardedStore.data();
        if (appearance == nullptr || preferenceStore == nullptr) {
            return;
        }
        const Preference &preference = preferenceStore->preference();
        appearance->setAccentColorName(preference.accentColor());
        const auto darkMode = preference.darkMode();
        Look::shared().setUserInterfaceStyle(
            darkMode == 1   ? Platform::Appearance::UserInterfaceStyle::light
            : darkMode == 2 ? Platform::Appearance::UserInterfaceStyle::dark
                            : Platform::Appearance::UserInterfaceStyle::unspecified);
    };
    apply();
    connect(m_preferenceStore.get(), &PreferenceStore::preferenceChanged, m_appearance.get(),
            apply);
}

void AppContainer::setup() {
    // Set before any step, so that a call from inside one, or any later call, does nothing.
    if (m_didSetup) {
        return;
    }
    m_didSetup = true;

    m_loginManager->setup();
    m_zerezozuStore->load();
    m_zerezozuStore->initializeRanksIfNeeded();
    m_watchSyncManager->setup(m_zerezozuStore->sharedUserData(), m_preferenceStore.get());

    if (systemHasCloudFeatures()) {
        // Read once: a change of the switch takes effect at the next launch, for both.
        const bool iCloudSyncEnabled = m_preferenceStore->preference().iCloudSyncEnabled();
        m_syncManager->setup(m_zerezozuStore.get(), iCloudSyncEnabled);
        scheduler().schedule(std::chrono::nanoseconds::zero(),
                             [setupHistoryStorage = m_launchSteps.setupHistoryStorage,
                              historyContainer = m_launchSteps.historyContainer,
                              mirror = QPointer<HistoryCloudMirror>(m_historyCloudMirror.get()),
                              iCloudSyncEnabled] {
                                 if (!setupHistoryStorage) {
                                     return;
                                 }
                                 try {
                                     setupHistoryStorage(iCloudSyncEnabled);
                                 } catch (const std::exception &error) {
                                     Log::error("Failed to setup storage manager", &error);
                                     return;
                                 }
                                 if (mirror && historyContainer) {
                                     mirror->setup(historyContainer());
                                 }
                             });
    }

    if (m_launchSteps.setupGrowth) {
        m_launchSteps.setupGrowth();
    }
    if (m_launchSteps.setupTips) {
        m_launchSteps.setupTips(m_zerezozuStore.get(), m_preferenceStore.get());
    }

    // Queued behind the launch, and then on a task of its own, so nothing waits for it.
    scheduler().schedule(std::chrono::nanoseconds::zero(),
                         [scheduler = &scheduler(), preloadAudio = m_launchSteps.preloadAudio] {
                             if (preloadAudio) {
                                 scheduler->schedule(std::chrono::nanoseconds::zero(),
                                                     preloadAudio);
                             }
                         });
}

ZerezozuCore::Scheduler &AppContainer::scheduler() const {
    return m_scheduler ? *m_scheduler : ZerezozuCore::mainScheduler();
}
