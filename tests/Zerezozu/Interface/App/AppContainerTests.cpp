#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/UserActivities/RecordingUserActivityCenter.h"
#include "Platform/Watch/RecordingWatchSession.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Managers/History/HistoryCloudMirror.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Services/Login/WechatService.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundPlayer.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/WatchZerezozuSyncSnapshot.h"
#include "ZerezozuCore/Zerezozu.h"
// Its runUntilIdle() also waits for the sync engine's database work.
#include "tests/Platform/Cloud/CloudTestSupport.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"
#include "tests/Zerezozu/Interface/App/ContainerTestSupport.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using GrowthTestSupport::RecordedLog;
using GrowthTestSupport::VirtualTime;
using Platform::UserActivities::RecordingUserActivityCenter;
using Platform::Watch::RecordingWatchSession;
using Platform::Widgets::RecordingWidgetCenter;
using ZerezozuCore::Option;
using ZerezozuCore::UserData;
using ZerezozuCore::WatchZerezozuSyncSnapshot;
using ZerezozuCore::Zerezozu;

namespace {

Zerezozu decision(const std::string &id) {
    return Zerezozu({.id = id,
                     .name = "Decision " + id,
                     .options = {Option({.name = "Yes"}), Option({.name = "No"})}});
}

struct ScopedSystemVersion {
    explicit ScopedSystemVersion(Platform::SystemVersion version) {
        Platform::PlatformInfo::setSystemVersion(version);
    }
    ~ScopedSystemVersion() { Platform::PlatformInfo::setSystemVersion(std::nullopt); }
};

// The lines of the start-up that tell its order: the store's loading, the sync set-up and the
// steps the fakes log.
std::vector<std::string> launchLines(const RecordedLog &log) {
    std::vector<std::string> lines;
    for (const std::string &line : log.lines()) {
        for (const std::string_view marker :
             {"[LoginManager] setup", "[ZerezozuStore] Loading local user data",
              "[ZerezozuStore] User data loaded", "[SyncManager] Setting up",
              "[AppContainerTests] step: "}) {
            if (line.find(marker) != std::string::npos) {
                lines.push_back(line.substr(0, line.find(" from file://")));
            }
        }
    }
    return lines;
}

class AppContainerTest : public ::testing::Test {
protected:
    AppContainerTest() {
        session->setActivationObserver([] { Log::info("step: watch activated"); });
    }

    ~AppContainerTest() override {
        Haptic::isEnabledProvider = [] { return true; };
        SoundPlayer::shared().isSoundEnabledProvider = [] { return true; };
    }

    AppContainer::Environment environment() {
        AppContainer::Environment environment = services.environment();
        environment.launchSteps = {
            .setupHistoryStorage =
                [this](bool iCloudSyncEnabled) {
                    Log::info(std::string("step: history storage, iCloud sync ") +
                              (iCloudSyncEnabled ? "on" : "off"));
                    if (historyFailure) {
                        throw std::runtime_error(*historyFailure);
                    }
                },
            .setupGrowth = [] { Log::info("step: growth"); },
            .preloadAudio = [] { Log::info("step: audio"); },
            .setupTips =
                [](ZerezozuStore *store, PreferenceStore *preferences) {
                    Log::info(std::string("step: tips") +
                              (store && preferences ? " with the stores" : ""));
                },
        };
        environment.scheduler = &time.scheduler();
        return environment;
    }

    // A store file of two decisions without ranks.
    void writeStoreFile() {
        UserData userData;
        userData.setZerezozuList({decision("A"), decision("B")});
        const auto folder = Platform::StorageLocations::documentsFolder();
        ASSERT_FALSE(Platform::PrivateFiles::createFolders(folder));
        ASSERT_FALSE(Platform::PrivateFiles::replaceAtomically(
            folder / "WheelwiseSession.plist", ZerezozuCore::JsonEncoder().encode(userData)));
    }

    void storeICloudSync(bool enabled) {
        Preference preference;
        preference.setICloudSyncEnabled(enabled);
        const std::string json = ZerezozuCore::JsonEncoder().encode(preference);
        ASSERT_TRUE(Platform::UserDefaults::standard().set(
            PreferenceStore::storageKey,
            Platform::DefaultsValue(Platform::DefaultsValue::Bytes(json.begin(), json.end()))));
    }

    TemporaryStorage storage;
    VirtualTime time;
    ContainerTestSupport::RecordingServices services;
    std::shared_ptr<RecordingWatchSession> session = services.watchSession;
    std::shared_ptr<RecordingWidgetCenter> widgets = services.widgetCenter;
    std::shared_ptr<RecordingUserActivityCenter> activities = services.userActivities;
    std::optional<std::string> historyFailure;
    RecordedLog log;
};

} // namespace

TEST_F(AppContainerTest, SetUpRunsItsStepsInOrderAndQueuesTheLastTwo) {
    writeStoreFile();
    AppContainer container(environment());
    EXPECT_TRUE(launchLines(log).empty()) << "creating the container loads nothing";

    container.setup();
    EXPECT_EQ(launchLines(log),
              (std::vector<std::string>{
                  "[info] [LoginManager] setup",
                  "[info] [ZerezozuStore] Loading local user data",
                  "[info] [ZerezozuStore] User data loaded successfully wheels: 2 tags: 0",
                  "[info] [AppContainerTests] step: watch activated",
                  "[info] [SyncManager] Setting up, isSyncEnabled: true",
                  "[info] [AppContainerTests] step: growth",
                  "[info] [AppContainerTests] step: tips with the stores",
              }));
    EXPECT_EQ(container.syncManager().localStore(), container.zerezozuStore());

    session->completeActivation();
    CloudTestSupport::runUntilIdle(time.scheduler());
    const std::vector<std::string> lines = launchLines(log);
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[7], "[info] [AppContainerTests] step: history storage, iCloud sync on");
    EXPECT_EQ(lines[8], "[info] [AppContainerTests] step: audio");

    // The watch got the data as loaded and ranked.
    ASSERT_FALSE(session->contexts().empty());
    const auto snapshot = WatchZerezozuSyncSnapshot::fromPayload(session->contexts().back());
    ASSERT_TRUE(snapshot);
    ASSERT_EQ(snapshot->userData().zerezozuList().size(), 2U);
    for (const Zerezozu &zerezozu : snapshot->userData().zerezozuList()) {
        EXPECT_TRUE(zerezozu.rank()) << zerezozu.id();
    }
    container.zerezozuStore()->waitForPendingWrites();
}

TEST_F(AppContainerTest, ASecondSetUpDoesNothingAndLogsNothing) {
    AppContainer container(environment());
    container.setup();
    CloudTestSupport::runUntilIdle(time.scheduler());
    const std::size_t linesBefore = log.lines().size();

    container.setup();
    CloudTestSupport::runUntilIdle(time.scheduler());
    EXPECT_TRUE(container.didSetup());
    EXPECT_EQ(log.lines().size(), linesBefore);
    EXPECT_EQ(session->activationCount(), 1U);
    container.zerezozuStore()->waitForPendingWrites();
}

TEST_F(AppContainerTest, BeforeSystem17NeitherCloudSyncNorTheHistoryIsSetUp) {
    const ScopedSystemVersion system({16, 4, 0});
    AppContainer container(environment());
    container.setup();
    CloudTestSupport::runUntilIdle(time.scheduler());
    EXPECT_EQ(launchLines(log), (std::vector<std::string>{
                                    "[info] [LoginManager] setup",
                                    "[info] [ZerezozuStore] Loading local user data",
                                    "[info] [AppContainerTests] step: watch activated",
                                    "[info] [AppContainerTests] step: growth",
                                    "[info] [AppContainerTests] step: tips with the stores",
                                    "[info] [AppContainerTests] step: audio",
                                }));
    EXPECT_EQ(container.syncManager().localStore(), nullptr);
}

TEST_F(AppContainerTest, TheSyncSwitchIsReadOnceWhenSetUpRuns) {
    storeICloudSync(false);
    AppContainer container(environment());
    container.setup();
    // Switched on before the queued history set-up runs: it still gets the value of set-up.
    Preference preference = container.preferenceStore()->storedPreference();
    preference.setICloudSyncEnabled(true);
    container.preferenceStore()->setStoredPreference(preference);
    CloudTestSupport::runUntilIdle(time.scheduler());

    EXPECT_EQ(log.linesContaining("Setting up, isSyncEnabled"),
              (std::vector<std::string>{"[info] [SyncManager] Setting up, isSyncEnabled: false"}));
    EXPECT_EQ(log.linesContaining("step: history storage"),
              (std::vector<std::string>{
                  "[info] [AppContainerTests] step: history storage, iCloud sync off"}));
    EXPECT_FALSE(container.syncManager().isSyncEnabled());
}

TEST_F(AppContainerTest, AHistoryStorageThatCannotBeSetUpIsLoggedAndTheLaunchGoesOn) {
    historyFailure = "disk full";
    AppContainer container(environment());
    container.setup();
    CloudTestSupport::runUntilIdle(time.scheduler());
    EXPECT_EQ(log.linesContaining("Failed to setup storage manager"),
              (std::vector<std::string>{
                  "[error] 💣 [AppContainer] Failed to setup storage manager error: disk full"}));
    EXPECT_EQ(log.linesContaining("step: audio").size(), 1U);
}

TEST_F(AppContainerTest, TheHistoryIsMirroredOnlyWhenItsStorageWasSetUpWithSyncOn) {
    for (const bool syncOn : {true, false}) {
        SCOPED_TRACE(syncOn ? "sync on" : "sync off");
        storeICloudSync(syncOn);
        StorageManager history(storage.homeFolder() / (syncOn ? "on" : "off") / "default.store");
        AppContainer::Environment environment = this->environment();
        environment.launchSteps.setupHistoryStorage = [&history](bool enabled) {
            history.setup(enabled);
        };
        environment.launchSteps.historyContainer = [&history] { return history.modelContainer(); };
        AppContainer container(std::move(environment));
        container.setup();
        EXPECT_FALSE(container.historyCloudMirror().isEnabled()) << "queued with the storage";
        time.scheduler().runUntilIdle();
        EXPECT_EQ(container.historyCloudMirror().isEnabled(), syncOn);
        container.zerezozuStore()->waitForPendingWrites();
    }
}

TEST_F(AppContainerTest, TheStoresEffectsReachTheWatchTheCloudTheActivitiesAndTheWidgets) {
    AppContainer container(environment());
    container.setup();
    session->completeActivation();
    CloudTestSupport::runUntilIdle(time.scheduler());
    container.zerezozuStore()->waitForPendingWrites();
    CloudTestSupport::runUntilIdle(time.scheduler());
    const std::size_t contextsBefore = session->contexts().size();
    const std::size_t reloadsBefore = widgets->reloadCount();

    container.zerezozuStore()->dispatch(ZerezozuStoreAction::saveZerezozu(decision("A")));
    container.zerezozuStore()->dispatch(ZerezozuStoreAction::saveZerezozu(decision("B")));
    container.zerezozuStore()->waitForPendingWrites();
    CloudTestSupport::runUntilIdle(time.scheduler());

    EXPECT_EQ(log.linesContaining("Queuing 1 changes to the sync state").size(), 2U);
    EXPECT_GT(widgets->reloadCount(), reloadsBefore) << "the store file was written";
    ASSERT_EQ(session->contexts().size(), contextsBefore + 1) << "one debounced watch send";
    const auto snapshot = WatchZerezozuSyncSnapshot::fromPayload(session->contexts().back());
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->userData().zerezozuList().size(), 2U);

    container.zerezozuStore()->dispatch(ZerezozuStoreAction::removeZerezozu("A"));
    EXPECT_EQ(activities->deletionRequests(), (std::vector<std::vector<std::string>>{{"A"}}));
    activities->completeDeletions();
    EXPECT_EQ(log.linesContaining("User activity deleted: A").size(), 1U);
    EXPECT_EQ(log.linesContaining("Queues 1 deletion to the sync state").size(), 1U);
    container.zerezozuStore()->waitForPendingWrites();
}

TEST_F(AppContainerTest, TheHapticAndSoundSwitchesFollowThePreferenceAndAnswerOnWithoutIt) {
    auto container = std::make_unique<AppContainer>(environment());
    EXPECT_TRUE(Haptic::isEnabledProvider());
    EXPECT_TRUE(SoundPlayer::shared().isSoundEnabledProvider());

    Preference preference = container->preferenceStore()->storedPreference();
    preference.setHapticEnabled(false);
    preference.setSoundEnabled(false);
    container->preferenceStore()->setStoredPreference(preference);
    EXPECT_FALSE(Haptic::isEnabledProvider());
    EXPECT_FALSE(SoundPlayer::shared().isSoundEnabledProvider());

    container.reset();
    EXPECT_TRUE(Haptic::isEnabledProvider());
    EXPECT_TRUE(SoundPlayer::shared().isSoundEnabledProvider());
}

TEST_F(AppContainerTest, TheOtherProvidersFollowTheContainerAndHaveFixedAnswersWithoutIt) {
    auto container = std::make_unique<AppContainer>(environment());
    // The container owns the process's backend client.
    EXPECT_EQ(&ZerezozuService::shared(), container->zerezozuService().get());
    // Nobody is signed in: no session id, and the resolver finds no account.
    EXPECT_EQ(ZerezozuService::shared().sessionIDProvider(), std::nullopt);
    EXPECT_EQ(RegionResolver::shared().accountRegionProvider(), std::nullopt);
    // Once somebody signs in, the resolver reads the account of the container's login manager.
    container->loginManager()->saveUser(
        User{.id = "u", .sessionID = "s", .authList = {}, .region = Region::cn});
    EXPECT_EQ(RegionResolver::shared().accountRegionProvider(), Region::cn);

    // The accent follows the preference at once; a name of no accent colour gives blue.
    const QColor blue = UIColor::accent().light;
    Preference preference = container->preferenceStore()->storedPreference();
    preference.setAccentColor(std::string("red"));
    container->preferenceStore()->setStoredPreference(preference);
    const QColor red = UIColor::accent().light;
    EXPECT_NE(red, blue);
    EXPECT_EQ(container->appearance()->accentColor().light, red);
    preference.setAccentColor(std::string("no such colour"));
    container->preferenceStore()->setStoredPreference(preference);
    EXPECT_EQ(UIColor::accent().light, blue);
    preference.setAccentColor(std::string("red"));
    container->preferenceStore()->setStoredPreference(preference);

    int changes = 0;
    QObject::connect(container.get(), &AppContainer::changed, [&] { ++changes; });
    container->appState()->transition(AppEvent::adCompleted);
    EXPECT_EQ(changes, 1) << "the app state's changes are the container's";

    container.reset();
    EXPECT_EQ(ZerezozuService::shared().sessionIDProvider(), std::nullopt);
    EXPECT_EQ(RegionResolver::shared().accountRegionProvider(), std::nullopt);
    EXPECT_EQ(UIColor::accent().light, blue);
    EXPECT_FALSE(WechatService::shared().openURLHandler(QUrl("https://x.com/decisions/A")));
}

TEST_F(AppContainerTest, TheFirstLiveContainerIsTheSharedOneThatQmlGets) {
    EXPECT_EQ(AppContainer::shared(), nullptr);
    auto first = std::make_unique<AppContainer>(environment());
    {
        AppContainer second(environment());
        EXPECT_EQ(AppContainer::shared(), first.get());
    }
    EXPECT_EQ(AppContainer::create(nullptr, nullptr), first.get());
    EXPECT_EQ(QJSEngine::objectOwnership(first.get()), QJSEngine::CppOwnership);
    {
        // What the screens see through `import Zerezozu` is this container, not one the engine
        // made for itself.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Zerezozu\n"
                          "QtObject { property QtObject container: AppContainer }",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        ASSERT_TRUE(object) << component.errorString().toStdString();
        EXPECT_EQ(object->property("container").value<QObject *>(), first.get());
    }

    int changes = 0;
    QObject::connect(first.get(), &AppContainer::changed, [&] { ++changes; });
    first->preferenceStore()->setStoredPreference(Preference());
    EXPECT_EQ(changes, 1);

    first.reset();
    EXPECT_EQ(AppContainer::shared(), nullptr);
}

TEST_F(AppContainerTest, TheSharedContainerHandsOutTheServicesItWasBuiltOnWhileItLives) {
    using Platform::Storefront::Storefront;
    using Platform::UserActivities::UserActivityCenter;
    using Platform::Watch::WatchSession;
    using Platform::Widgets::WidgetCenter;

    auto first = std::make_unique<AppContainer>(environment());
    EXPECT_EQ(WidgetCenter::shared(), widgets);
    EXPECT_EQ(UserActivityCenter::shared(), activities);
    EXPECT_EQ(WatchSession::defaultSession(), session);
    EXPECT_EQ(Storefront::shared(), services.storefront);
    {
        AppContainer::Environment other = environment();
        other.widgetCenter = std::make_shared<RecordingWidgetCenter>();
        const AppContainer second(std::move(other));
        EXPECT_EQ(WidgetCenter::shared(), widgets) << "only the shared container hands them out";
    }

    first.reset();
    EXPECT_EQ(WidgetCenter::shared(), WidgetCenter::live());
    EXPECT_EQ(UserActivityCenter::shared(), UserActivityCenter::live());
    EXPECT_EQ(WatchSession::defaultSession(), WatchSession::liveSession());
    EXPECT_EQ(Storefront::shared(), Storefront::live());
}
