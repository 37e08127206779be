#pragma once

#include "Platform/Analytics/Analytics.h"
#include "Platform/Clipboard/Clipboard.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Haptics/HapticBackend.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/ProviderApps/ProviderApp.h"
#include "Platform/Review/ReviewController.h"
#include "Platform/Speech/SpeechEngine.h"
#include "Platform/Storefront/Storefront.h"
#include "Platform/Tips/Datastore.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "Platform/UserActivities/UserActivityCenter.h"
#include "Platform/Watch/WatchSession.h"
#include "Platform/Widgets/WidgetCenter.h"
#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Domain/Managers/WatchZerezozuSyncManager.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/SyncManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/App/AppLaunchController.h"
#include "Zerezozu/Interface/App/AppState.h"
#include "Zerezozu/Interface/App/AppURLHandler.h"
#include "Zerezozu/Interface/UI/Common/AppAppearance.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/SharedAppGroup.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class AdManager;
class HistoryCloudMirror;
class HistoryContainer;
class QQmlEngine;
class ZerezozuService;
class RegionResolver;
class QJSEngine;

// Builds and owns the app's long-lived objects for the whole run: the decision store, the login
// manager, the preference store, the backup manager, the app state with its launch controller,
// the appearance, the URL handler, the watch and cloud sync managers and the result history's
// cloud mirror. It binds the process-wide providers (region resolver's account, backend session
// id, haptics, sounds, accent colour, WeChat links) to them, each holding its target weakly and
// giving a fixed answer once it is gone, and runs the one-time start-up work in setup().
//
// The program makes one container after logging is set up and before the screens load; that
// one is shared(), and QML reaches it as the singleton `AppContainer`. The shared one is also how
// the program reaches its platform services: it installs those of its environment (see
// ZerezozuCore::ServiceSlot) for its lifetime, and their accessors (`Platform::clipboard()`,
// `WidgetCenter::shared()`, …) hand them out. Main thread only.
class AppContainer final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ZerezozuStore *zerezozuStore READ zerezozuStore CONSTANT)
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore CONSTANT)
    Q_PROPERTY(LoginManager *loginManager READ loginManager CONSTANT)
    Q_PROPERTY(BackupManager *backupManager READ backupManager CONSTANT)
    Q_PROPERTY(AppState *appState READ appState CONSTANT)
    Q_PROPERTY(AppURLHandler *urlHandler READ urlHandler CONSTANT)
    Q_PROPERTY(AppAppearance *appearance READ appearance CONSTANT)

public:
    // The start-up steps that belong to services the container does not own.
    struct LaunchSteps {
        // Sets up the result history's storage with this launch's sync switch; throws when it
        // cannot.
        std::function<void(bool iCloudSyncEnabled)> setupHistoryStorage{};
        // The history storage's container once it is set up (none otherwise): mirrored through
        // the cloud when it was set up with sync on.
        std::function<HistoryContainer *()> historyContainer{};
        // The usage bookkeeping of a launch and the reminders' category.
        std::function<void()> setupGrowth{};
        // Warms up the sound engine so that the first sound plays without delay.
        std::function<void()> preloadAudio{};
        // Binds the tips to the store and the preferences and configures them.
        std::function<void(ZerezozuStore *, PreferenceStore *)> setupTips{};
    };
    // The app's own: the shared history storage, growth manager and sound engine.
    static LaunchSteps liveLaunchSteps();
    // The providers' apps of this desktop: windows of the app's own.
    static std::shared_ptr<Platform::ProviderApps::ConsentPresenter> liveProviderApps();

    // What the container builds on; each default is the app's own (the live one).
    // The signed-in account's cloud drive folder.
    static std::optional<std::filesystem::path> liveBackupContainer();

    struct Environment {
        std::filesystem::path documentsFolder = Platform::StorageLocations::documentsFolder();
        Platform::UserDefaults standardDefaults = Platform::UserDefaults::standard();
        // Opened anew for each write; none when the app group is unavailable.
        std::function<std::optional<Platform::UserDefaults>()> appGroup =
            &ZerezozuCore::SharedAppGroup::userDefaults;
        // The platform services. The shared container installs each one, and their accessors
        // hand these out; a test passes its recording fakes here. The live watch session is
        // none when this device talks to no watch.
        std::shared_ptr<Platform::Watch::WatchSession> watchSession =
            Platform::Watch::WatchSession::liveSession();
        std::shared_ptr<Platform::Widgets::WidgetCenter> widgetCenter =
            Platform::Widgets::WidgetCenter::live();
        std::shared_ptr<Platform::UserActivities::UserActivityCenter> userActivities =
            Platform::UserActivities::UserActivityCenter::live();
        std::shared_ptr<Platform::Notifications::NotificationCenter> notificationCenter =
            Platform::Notifications::liveNotificationCenter();
        std::shared_ptr<Platform::Storefront::Storefront> storefront =
            Platform::Storefront::Storefront::live();
        std::shared_ptr<Platform::Tips::Datastore> tipsDatastore = Platform::Tips::liveDatastore();
        std::shared_ptr<Platform::Haptics::HapticBackend> hapticBackend =
            Platform::Haptics::liveHapticBackend();
        std::shared_ptr<Platform::ReviewController> reviewController =
            Platform::liveReviewController();
        std::shared_ptr<Platform::UrlOpener> urlOpener = Platform::liveUrlOpener();
        std::shared_ptr<Platform::Clipboard> clipboard = Platform::liveClipboard();
        std::shared_ptr<Platform::Analytics::EventLogger> eventLogger =
            Platform::Analytics::liveEventLogger();
        std::shared_ptr<Platform::Speech::SpeechEngineFactory> speechEngineFactory =
            Platform::Speech::liveSpeechEngineFactory();
        // The windows of the sign-in and messenger providers' apps; none: not installed.
        std::shared_ptr<Platform::ProviderApps::ConsentPresenter> providerApps = liveProviderApps();
        LaunchSteps launchSteps = liveLaunchSteps();
        // Where the signed-in account's cloud drive is (the backups live there); none while
        // signed out.
        BackupManager::ContainerLocator backupContainer = &liveBackupContainer;
        // Makes the cloud sync engine when sync is on; none: the live one over WHEELWISE_CLOUD,
        // which also sends, fetches and polls by itself unless told not to (a test that runs
        // its scheduler until idle drives sync itself).
        SyncManager::EngineFactory syncEngineFactory{};
        bool syncAutomatically = true;
        // Where queued work runs; none: the main scheduler. Outlives the container.
        ZerezozuCore::Scheduler *scheduler = nullptr;
        // None: the process's shared ones. Each outlives the container.
        RegionResolver *regionResolver = nullptr;
        AdManager *adManager = nullptr;
        // The backend client; none: one over the configured addresses. The shared container's
        // client is the process's ZerezozuService::shared().
        std::shared_ptr<ZerezozuService> zerezozuService{};
    };

    // Builds everything; reads the stored preference, and nothing else, from disk. There is no
    // default constructor on purpose: Qt 6.4 constructs a default-constructible QML singleton
    // itself instead of calling create(), and the screens would see a second, idle container.
    explicit AppContainer(Environment environment, QObject *parent = nullptr);
    ~AppContainer() override;

    // The container of the process: the first one made while no other lives; none before.
    static AppContainer *shared();
    // The QML singleton: shared(), kept in C++ hands.
    static AppContainer *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    ZerezozuStore *zerezozuStore() const { return m_zerezozuStore.get(); }
    PreferenceStore *preferenceStore() const { return m_preferenceStore.get(); }
    LoginManager *loginManager() const { return m_loginManager.get(); }
    BackupManager *backupManager() const { return m_backupManager.get(); }
    AppLaunchController &appLaunchController() const { return *m_appLaunchController; }
    AppState *appState() const { return m_appState.get(); }
    AppURLHandler *urlHandler() const { return m_urlHandler.get(); }
    AppAppearance *appearance() const { return m_appearance.get(); }
    WatchZerezozuSyncManager &watchSyncManager() const { return *m_watchSyncManager; }
    SyncManager &syncManager() const { return *m_syncManager; }
    HistoryCloudMirror &historyCloudMirror() const { return *m_historyCloudMirror; }
    const std::shared_ptr<ZerezozuService> &zerezozuService() const { return m_zerezozuService; }

    // The one-time start-up work: sets up the sign-in providers, loads and ranks the user data,
    // sets up the watch sync, on systems 17 and later the cloud sync and (queued) the history
    // storage with its cloud mirror, does the launch bookkeeping, sets up the tips and queues the
    // sound engine's warm-up. Only the first call does anything; never throws.
    void setup();
    bool didSetup() const { return m_didSetup; }

signals:
    // Whenever the preference store or the app state announces a change, so that views over the
    // container re-read what they show.
    void changed();

private:
    struct ServiceInstallations;

    ZerezozuCore::Scheduler &scheduler() const;
    void bindProviders(RegionResolver &regionResolver);
    void followPreference();

    // First, so that it ends last: the services stay installed while the objects below go.
    std::unique_ptr<ServiceInstallations> m_installations;
    ZerezozuCore::Scheduler *m_scheduler;
    LaunchSteps m_launchSteps;
    std::shared_ptr<ZerezozuService> m_zerezozuService;
    // The managers first: the store's effects reach them, so they outlive it.
    std::unique_ptr<SyncManager> m_syncManager;
    std::unique_ptr<HistoryCloudMirror> m_historyCloudMirror;
    std::unique_ptr<WatchZerezozuSyncManager> m_watchSyncManager;
    std::unique_ptr<ZerezozuStore> m_zerezozuStore;
    std::unique_ptr<LoginManager> m_loginManager;
    std::unique_ptr<PreferenceStore> m_preferenceStore;
    std::unique_ptr<BackupManager> m_backupManager;
    std::unique_ptr<AppLaunchController> m_appLaunchController;
    std::unique_ptr<AppState> m_appState;
    std::unique_ptr<AppAppearance> m_appearance;
    std::unique_ptr<AppURLHandler> m_urlHandler;
    bool m_didSetup = false;
};
