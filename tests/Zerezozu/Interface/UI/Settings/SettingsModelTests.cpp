#include "Platform/Dispatch/MainQueueScheduler.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/ShareSheet/ActivityError.h"
#include "Platform/ShareSheet/ActivityType.h"
#include "Platform/UrlOpener/DesktopUrlOpener.h"
#include "Zerezozu/Domain/Services/AlternateIconService.h"
#include "Zerezozu/Domain/Services/ContactManager.h"
#include "Zerezozu/Domain/Services/LanguageSettings.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Domain/Utilities/ZipArchive.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Presentation/ProgressHud.h"
#include "Zerezozu/Interface/UI/Settings/AccentColorViewModel.h"
#include "Zerezozu/Interface/UI/Settings/AppIcon.h"
#include "Zerezozu/Interface/UI/Settings/AppIconViewModel.h"
#include "Zerezozu/Interface/UI/Settings/BackupDetailViewModel.h"
#include "Zerezozu/Interface/UI/Settings/BackupViewModel.h"
#include "Zerezozu/Interface/UI/Settings/FeedbackViewModel.h"
#include "Zerezozu/Interface/UI/Settings/SettingsViewModel.h"
#include "Zerezozu/Interface/UI/Settings/SyncViewModel.h"
#include "Zerezozu/Interface/UI/Share/ShareCompletionHandlers.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/FileText.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/RecordingProgram.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Store/StoreTestSupport.h"
#include "tests/Zerezozu/Interface/App/ContainerTestSupport.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string text(const Platform::Analytics::AnalyticsEvent &event, const std::string &key) {
    const Platform::Analytics::ParameterValue *value = event.parameter(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                                : "(none)";
}

// Queued work runs on the real main loop, as in the program.
struct MainQueue {
    MainQueue() { ZerezozuCore::setMainScheduler(&scheduler); }
    ~MainQueue() { ZerezozuCore::setMainScheduler(nullptr); }
    Platform::MainQueueScheduler scheduler;
};

// The settings' models over an app container of recording services in a home of its own.
class SettingsModels : public ::testing::Test {
protected:
    ~SettingsModels() override {
        container->zerezozuStore()->waitForPendingWrites();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    Preference stored() const { return container->preferenceStore()->storedPreference(); }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto &event : services.eventLogger->events()) {
            names.push_back(event.name);
        }
        return names;
    }

    MainQueue mainQueue;
    TemporaryStorage storage;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", (storage.root() / "xdg").string()};
    ContainerTestSupport::RecordingServices services;
    std::unique_ptr<AppContainer> container =
        std::make_unique<AppContainer>(services.environment());
    LogCapture log;
};

} // namespace

// Every row that writes a setting writes its one field into the stored record, at once.
TEST_F(SettingsModels, EachRowWritesItsOneField) {
    struct Case {
        const char *row;
        std::function<void(AppContainer &)> use;
        std::function<void(Preference &)> expected;
    };
    const Case cases[] = {
        {"sound off",
         [](AppContainer &app) {
             SettingsViewModel model;
             model.setPreferenceStore(app.preferenceStore());
             model.setSoundEnabled(false);
         },
         [](Preference &p) { p.setSoundEnabled(false); }},
        {"haptics off",
         [](AppContainer &app) {
             SettingsViewModel model;
             model.setPreferenceStore(app.preferenceStore());
             model.setHapticEnabled(false);
         },
         [](Preference &p) { p.setHapticEnabled(false); }},
        {"appearance dark",
         [](AppContainer &app) {
             SettingsViewModel model;
             model.setPreferenceStore(app.preferenceStore());
             model.setDarkMode(2);
         },
         [](Preference &p) { p.setDarkMode(2); }},
        {"appearance light",
         [](AppContainer &app) {
             SettingsViewModel model;
             model.setPreferenceStore(app.preferenceStore());
             model.setDarkMode(1);
         },
         [](Preference &p) { p.setDarkMode(1); }},
        {"sync off",
         [](AppContainer &) {
             SyncViewModel model;
             model.showRestartAlert = [] {};
             model.setSyncEnabled(false);
         },
         [](Preference &p) { p.setICloudSyncEnabled(false); }},
        {"automatic backup off",
         [](AppContainer &) { BackupViewModel().setAutoBackupEnabled(false); },
         [](Preference &p) { p.setAutoBackupEnabled(false); }},
        {"neon icon",
         [](AppContainer &app) {
             AppIconViewModel model;
             model.setPreferenceStore(app.preferenceStore());
             model.setAppIcon(AppIcon::neon);
         },
         [](Preference &p) { p.setAppIcon("AppIcon-Neon"); }},
        {"green accent",
         [](AppContainer &app) {
             AccentColorViewModel model;
             model.setPreferenceStore(app.preferenceStore());
             model.selectAccentColor(AccentColor::green);
         },
         [](Preference &p) { p.setAccentColor("green"); }},
    };
    for (const Case &testCase : cases) {
        container->preferenceStore()->setStoredPreference(Preference());
        testCase.use(*container);
        Preference expected;
        testCase.expected(expected);
        EXPECT_EQ(stored().description(), expected.description()) << testCase.row;
        // What the screens show and the gates read is the stored record.
        EXPECT_EQ(container->preferenceStore()->preference().description(), expected.description())
            << testCase.row;
    }
    // The mark of an icon moves with the stored record, before the icon change has ended.
    AppIconViewModel icons;
    icons.setPreferenceStore(container->preferenceStore());
    EXPECT_EQ(icons.currentIcon(), AppIcon::primary);
    icons.setAppIcon(AppIcon::dark);
    EXPECT_EQ(icons.currentIcon(), AppIcon::dark);
    icons.setAppIcon(AppIcon::primary);
    EXPECT_EQ(stored().appIcon(), std::nullopt);
    // Both changes end (in either order), each logged once.
    EXPECT_TRUE(eventually([&] {
        return log.linesContaining("Changed app icon: primary").size() == 1 &&
               log.linesContaining("Changed app icon: dark").size() == 1;
    }));
}

TEST(AppIcon, RawValuesNamesAndPreviews) {
    struct Case {
        AppIcon icon;
        const char *rawValue;
        std::optional<std::string> alternateIconName;
        const char *previewImage;
    };
    const Case cases[] = {
        {AppIcon::primary, "AppIcon", std::nullopt, "app_icon"},
        {AppIcon::dark, "AppIcon-Dark", "AppIcon-Dark", "app_icon_dark"},
        {AppIcon::neon, "AppIcon-Neon", "AppIcon-Neon", "app_icon_neon"},
        {AppIcon::pride, "AppIcon-Pride", "AppIcon-Pride", "app_icon_pride"},
        {AppIcon::spring, "AppIcon-Spring", "AppIcon-Spring", "app_icon_spring"},
        {AppIcon::lunar, "AppIcon-Lunar", "AppIcon-Lunar", "app_icon_lunar"},
    };
    ASSERT_EQ(std::size(cases), AppIcons::allCases.size());
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case &testCase = cases[index];
        EXPECT_EQ(AppIcons::allCases[index], testCase.icon) << "declaration order";
        EXPECT_EQ(AppIcons::rawValue(testCase.icon), testCase.rawValue);
        EXPECT_EQ(AppIcons::fromRawValue(testCase.rawValue), testCase.icon);
        EXPECT_EQ(AppIcons::alternateIconName(testCase.icon), testCase.alternateIconName);
        EXPECT_EQ(AppIcons::previewImage(testCase.icon), testCase.previewImage);
        // The app declares each alternate name, with its own artwork.
        EXPECT_TRUE(AlternateIconService::declaredIcon(testCase.alternateIconName))
            << testCase.rawValue;
    }
    for (const char *other : {"", "appicon", "AppIcon-dark", "AppIcon-Dark ", "dark"}) {
        EXPECT_EQ(AppIcons::fromRawValue(other), std::nullopt) << other;
    }
}

TEST_F(SettingsModels, TheStoredIconIsMarkedAndAnUnknownOneMarksNone) {
    AppIconViewModel model;
    model.setPreferenceStore(container->preferenceStore());
    const auto marked = [&model] {
        std::vector<QString> names;
        for (const QVariant &row : model.rows()) {
            if (row.toMap().value("isCurrent").toBool()) {
                names.push_back(row.toMap().value("rawValue").toString());
            }
        }
        return names;
    };
    EXPECT_EQ(marked(), std::vector<QString>{QStringLiteral("AppIcon")});
    Preference preference = stored();
    preference.setAppIcon("AppIcon-Gold");
    container->preferenceStore()->setStoredPreference(preference);
    EXPECT_TRUE(marked().empty());
}

// A new colour is stored, reported with the colour it replaces, and rebuilds the window; the
// current one does nothing.
TEST_F(SettingsModels, AChosenAccentRebuildsTheWindow) {
    AccentColorViewModel model;
    model.setPreferenceStore(container->preferenceStore());
    model.setAppState(container->appState());
    std::vector<QString> order;
    for (const QVariant &row : model.rows()) {
        order.push_back(row.toMap().value("rawValue").toString());
    }
    EXPECT_EQ(order, (std::vector<QString>{"blue", "indigo", "purple", "pink", "green", "yellow",
                                           "orange", "red"}));

    const QString root = container->appState()->rootViewIDText();
    model.selectAccentColor(AccentColor::blue);
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(stored().accentColor(), std::nullopt);
    EXPECT_EQ(container->appState()->rootViewIDText(), root);

    model.selectAccentColor(AccentColor::pink);
    ASSERT_EQ(eventNames(), std::vector<std::string>{"accent_color_select"});
    const auto event = services.eventLogger->events().back();
    EXPECT_EQ(text(event, "accent_color"), "pink");
    EXPECT_EQ(text(event, "previous_accent_color"), "blue");
    EXPECT_EQ(stored().accentColor(), "pink");
    EXPECT_NE(container->appState()->rootViewIDText(), root);
    // Pink is a colour of its own, not the system's.
    EXPECT_EQ(model.rows().at(3).toMap().value("lightColor").value<QColor>(),
              QColor(251, 114, 153));

    Preference preference = stored();
    preference.setAccentColor("teal");
    container->preferenceStore()->setStoredPreference(preference);
    for (const QVariant &row : model.rows()) {
        EXPECT_FALSE(row.toMap().value("isCurrent").toBool());
    }
    model.selectAccentColor(AccentColor::red);
    EXPECT_EQ(text(services.eventLogger->events().back(), "previous_accent_color"), "teal");
}

TEST_F(SettingsModels, EachPushingRowAddsOneScreenToThePath) {
    struct Case {
        SettingsDestination destination;
        std::vector<std::string> events;
        const char *logLine; // "" for none
    };
    const Case cases[] = {
        {SettingsDestination::account, {}, ""},
        {SettingsDestination::appIcon, {"settings_appicon"}, ""},
        {SettingsDestination::accentColor, {"settings_accent_color"}, ""},
        {SettingsDestination::sync, {}, ""},
        {SettingsDestination::backup,
         {"settings_backup"},
         "[info] [SettingsView] Backup User Data"},
        {SettingsDestination::feedback, {"settings_help_and_feedback"}, ""},
    };
    for (const Case &testCase : cases) {
        const QString name = SettingsViewModel::name(testCase.destination);
        SettingsViewModel model;
        services.eventLogger->clear();
        QStringList pushed;
        QObject::connect(&model, &SettingsViewModel::pushRequested,
                         [&pushed](const QString &screen) { pushed.append(screen); });
        model.push(name);
        EXPECT_EQ(model.pathNames(), QStringList{name});
        EXPECT_EQ(pushed, QStringList{name});
        EXPECT_EQ(eventNames(), testCase.events) << name.toStdString();
        if (*testCase.logLine != '\0') {
            EXPECT_EQ(log.linesContaining(testCase.logLine).size(), 1u);
        }
        model.pop();
        EXPECT_TRUE(model.path().empty());
    }
}

TEST_F(SettingsModels, TheFollowUsRowsAndPagesAreTheRegions) {
    struct Case {
        QLocale locale;
        std::vector<QString> networks;
        const char *terms;
    };
    const Case cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China),
         {"douyin", "kwai", "rednote"},
         "https://wheelwise.larkfen.cn/terms"},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"tiktok", "x"},
         "https://wheelwise.larkfen.com/terms"},
    };
    for (const Case &testCase : cases) {
        QLocale::setDefault(testCase.locale);
        SettingsViewModel model;
        std::vector<QString> networks;
        for (const QVariant &row : model.followUsRows()) {
            networks.push_back(row.toMap().value("network").toString());
            EXPECT_TRUE(row.toMap().value("subtitle").toString().startsWith('@'));
        }
        EXPECT_EQ(networks, testCase.networks);
        const qsizetype before = services.urlOpener->opened().size();
        model.openTerms();
        model.openFollowUs(networks.front());
        ASSERT_EQ(services.urlOpener->opened().size(), before + 2);
        EXPECT_EQ(services.urlOpener->opened().at(before).toString().toStdString(), testCase.terms);
    }
    // Douyin and TikTok share the icon; the two global titles are the networks' own names.
    EXPECT_EQ(SettingsViewModel().followUsRows().front().toMap().value("title"), "TikTok");
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(SettingsViewModel().followUsRows().front().toMap().value("image"), "social_tiktok");
}

TEST_F(SettingsModels, TheLanguageRowOpensTheDesktopsPageElseExplains) {
    SettingsViewModel model;
    int notes = 0;
    bool hasPage = true;
    model.startLanguageSettings = [&hasPage] { return hasPage; };
    model.showLanguageNote = [&notes] { ++notes; };
    model.openLanguageSettings();
    EXPECT_EQ(notes, 0);
    hasPage = false;
    model.openLanguageSettings();
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"settings_language", "settings_language"}));
}

TEST(LanguageSettings, EachKnownDesktopHasItsPage) {
    const auto installed = [](const QString &) { return true; };
    EXPECT_EQ(LanguageSettings::command(QStringLiteral("ubuntu:GNOME"), installed),
              (LanguageSettings::Command{"gnome-control-center", {"region"}}));
    EXPECT_EQ(LanguageSettings::command(QStringLiteral("KDE"), installed),
              (LanguageSettings::Command{"systemsettings", {"kcm_regionandlang"}}));
    EXPECT_EQ(LanguageSettings::command(QStringLiteral("XFCE"), installed), std::nullopt);
    EXPECT_EQ(
        LanguageSettings::command(QStringLiteral("GNOME"), [](const QString &) { return false; }),
        std::nullopt);
}

TEST_F(SettingsModels, TheSyncSwitchStoresAndAsksToRestartEachWay) {
    SyncViewModel model;
    int questions = 0;
    model.showRestartAlert = [&questions] { ++questions; };
    model.setSyncEnabled(false);
    EXPECT_FALSE(stored().iCloudSyncEnabled());
    EXPECT_EQ(log.linesContaining("[SyncView] iCloud Sync Enabled: false").size(), 1u);
    model.setSyncEnabled(true);
    EXPECT_TRUE(stored().iCloudSyncEnabled());
    EXPECT_EQ(log.linesContaining("[SyncView] iCloud Sync Enabled: true").size(), 1u);
    EXPECT_EQ(questions, 2);
}

TEST(SyncViewModel, TheLastSyncReadsAsTheTimeSince) {
    Translations::install(QLocale(QLocale::English));
    const auto removeTexts = qScopeGuard([] { Translations::remove(); });
    const auto at = [](double seconds) {
        return ZerezozuCore::Date::fromTimeIntervalSinceReferenceDate(seconds);
    };
    struct Case {
        double secondsAgo;
        const char *text;
    };
    const Case cases[] = {
        {0, "just now"},     {59, "just now"},      {60, "1 min. ago"},  {3599, "59 min. ago"},
        {3600, "1 hr. ago"}, {86399, "23 hr. ago"}, {86400, "1 d. ago"}, {-600, "just now"},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(SyncViewModel::relativeTime(at(1e6 - testCase.secondsAgo), at(1e6)).toStdString(),
                  testCase.text)
            << testCase.secondsAgo;
    }
    EXPECT_EQ(SyncViewModel::description(SyncManager::SyncStatus::success(at(0)), at(120)),
              QStringLiteral("Last synced 2 min. ago"));
}

// Ending the app from the sync screen keeps the user's last change: the store file is written
// before the process is asked to end, with status 0.
TEST_F(SettingsModels, RestartingNowKeepsTheLastChange) {
    ZerezozuStore &store = *container->zerezozuStore();
    store.load();
    std::vector<ZerezozuCore::Zerezozu> many;
    for (int index = 0; index < 3000; ++index) {
        many.push_back(StoreTest::decision("D" + std::to_string(index)));
    }
    many.push_back(StoreTest::decision("LAST"));
    store.dispatch(ZerezozuStoreAction::replaceUserData(StoreTest::userData(many), {}));

    SyncViewModel model;
    std::optional<int> status;
    std::string onDisk;
    model.endProcess = [&](int code) {
        status = code;
        onDisk = readFile(store.storeFilePath());
    };
    model.restartNow();
    EXPECT_EQ(status, 0);
    EXPECT_NE(onDisk.find("\"LAST\""), std::string::npos);
}

TEST_F(SettingsModels, ABackupIsMadeImportedOpenedAndDeleted) {
    container->zerezozuStore()->load();
    // The first start's local account, made before any backup work runs on the pool.
    ASSERT_TRUE(AppContainer::liveBackupContainer());
    BackupViewModel model;
    std::vector<std::string> alerts;
    std::vector<QUrl> opened;
    model.showErrorAlert = [&alerts](const std::exception &error) {
        alerts.push_back(error.what());
    };
    model.openAppURL = [&opened](const QUrl &url) { opened.push_back(url); };

    TaskAwait::await(model.makeBackup());
    ASSERT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_EQ(model.rows().size(), 1);
    const QString first = model.rows().front().toMap().value("id").toString();
    EXPECT_FALSE(model.rows().front().toMap().value("isAutomatic").toBool());

    // An archive from elsewhere becomes a backup of its own, shown in the detail screen.
    const fs::path outside = storage.root() / "picked.wwud";
    fs::copy_file(container->backupManager()->backups().front().fileURL, outside);
    TaskAwait::await(
        model.importFile(QUrl::fromLocalFile(QString::fromStdString(outside.string()))));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened.front().toLocalFile().toStdString(), outside.string());
    EXPECT_TRUE(fs::exists(opened.front().toLocalFile().toStdString()));

    model.openBackup(first);
    ASSERT_EQ(opened.size(), 2u);
    TaskAwait::await(container->backupManager()->refreshBackups());
    ASSERT_EQ(model.rows().size(), 2);
    model.deleteBackup(first);
    EXPECT_TRUE(eventually([&] { return model.rows().size() == 1; }));
}

TEST_F(SettingsModels, AFileThatCannotBeReadIsRefusedWithTheAccessLine) {
    BackupViewModel model;
    std::vector<std::string> alerts;
    model.showErrorAlert = [&alerts](const std::exception &error) {
        alerts.push_back(error.what());
    };
    model.openAppURL = [](const QUrl &) { FAIL() << "nothing is opened"; };
    TaskAwait::await(model.importFile(
        QUrl::fromLocalFile(QString::fromStdString((storage.root() / "gone.wwud").string()))));
    EXPECT_EQ(log.linesContaining("Failed to access security scoped resource: file://").size(), 1u);
    EXPECT_EQ(log.linesContaining("Import user data failed").size(), 1u);
    EXPECT_EQ(alerts.size(), 1u);
}

// Sharing the app, the diagnostic logs and a backup each hands the system share sheet the page
// or file, from the settings, with no sign-in.
TEST_F(SettingsModels, TheShareRowsHandTheirPageOrFileToTheSystemSheet) {
    const auto sharedURL = [](const ShareSheet *sheet) -> QUrl {
        if (!sheet->item()) {
            return {};
        }
        const ShareItem &item = *sheet->item();
        EXPECT_EQ(item.source, ShareSource::settings);
        EXPECT_FALSE(item.configuration.requiresLogin);
        EXPECT_EQ(item.configuration.presentationMode, SharePresentationMode::system);
        return std::get<QUrl>(item.data);
    };
    const auto offScreen = [](ShareSheet *sheet) {
        sheet->presentScreen = [](std::unique_ptr<PresentedScreen>) -> PresentedScreen * {
            return nullptr;
        };
    };

    SettingsViewModel settings;
    offScreen(settings.shareSheet());
    settings.shareApp();
    EXPECT_EQ(sharedURL(settings.shareSheet()),
              QUrl(QStringLiteral("https://wheelwise.larkfen.com")));
    EXPECT_EQ(eventNames().front(), "settings_share");

    // Each tap builds the archive anew and shares it as a new item.
    FeedbackViewModel feedback;
    offScreen(feedback.shareSheet());
    TaskAwait::await(feedback.makeAndShareDiagnostics());
    const QUrl archive = QUrl::fromLocalFile(
        QString::fromStdString(ContactManager::shared().archivePath().string()));
    EXPECT_EQ(sharedURL(feedback.shareSheet()), archive);
    ASSERT_TRUE(feedback.shareSheet()->item());
    const QUuid first = feedback.shareSheet()->item()->id;
    TaskAwait::await(feedback.makeAndShareDiagnostics());
    ASSERT_TRUE(feedback.shareSheet()->item());
    EXPECT_NE(feedback.shareSheet()->item()->id, first);

    // A backup can be shared once it has been read whole, an archive that does not read never.
    container->zerezozuStore()->load();
    ASSERT_TRUE(AppContainer::liveBackupContainer());
    BackupViewModel backups;
    backups.showErrorAlert = [](const std::exception &error) { FAIL() << error.what(); };
    TaskAwait::await(backups.makeBackup());
    ASSERT_FALSE(container->backupManager()->backups().empty());
    const QUrl backup = QUrl::fromLocalFile(
        QString::fromStdString(container->backupManager()->backups().front().fileURL.string()));
    const fs::path notAnArchive = storage.root() / "notes.wwud";
    std::ofstream(notAnArchive) << "not a zip";
    for (const auto &[url, readable] :
         {std::pair{backup, true},
          std::pair{QUrl::fromLocalFile(QString::fromStdString(notAnArchive.string())), false}}) {
        BackupDetailViewModel detail;
        offScreen(detail.shareSheet());
        detail.setUrl(url);
        detail.shareBackup();
        EXPECT_FALSE(detail.shareSheet()->item());
        detail.load();
        EXPECT_TRUE(eventually([&] {
            return detail.state() == (readable ? BackupDetailViewModel::State::Ready
                                               : BackupDetailViewModel::State::Failed);
        }));
        EXPECT_EQ(detail.canShare(), readable);
        detail.shareBackup();
        EXPECT_EQ(sharedURL(detail.shareSheet()), readable ? url : QUrl());
    }
}

// On a desktop where xdg-open finds no program for a link, every link row says so in a toast
// instead of doing nothing: the pages, a social account, rating, the questions, the beta, the
// feedback mail (no mail program either) and the share sheet's "Open" of a link. Where a
// program takes the link no toast shows.
TEST_F(SettingsModels, ALinkThatNoProgramTakesSaysSo) {
    ASSERT_TRUE(Translations::install(QLocale(QLocale::English)));
    const auto removeTexts = qScopeGuard([] { Translations::remove(); });
    PresentationScene scene(PresentationScene::tapTarget, {.virtualTime = false});
    const RecordingProgram xdgOpen("xdg-open", RecordingProgram::Path::only);
    xdgOpen.setExitStatus(3);
    Platform::DesktopUrlOpener desktop;
    const ZerezozuCore::ServiceSlot<Platform::UrlOpener>::Installation installed{desktop};
    const auto toasts = [&scene] {
        int count = 0;
        for (const ProgressHud *hud : ProgressHud::visibleHuds(scene.host->hudLayer())) {
            count += hud->mode() == ProgressHud::Mode::Text &&
                             hud->text() ==
                                 QStringLiteral("This link cannot be opened on this computer.")
                         ? 1
                         : 0;
        }
        return count;
    };
    SettingsViewModel settings;
    FeedbackViewModel feedback;
    const std::pair<const char *, std::function<void()>> rows[] = {
        {"terms", [&] { settings.openTerms(); }},
        {"privacy", [&] { settings.openPrivacy(); }},
        {"follow us", [&] { settings.openFollowUs(QStringLiteral("x")); }},
        {"rate", [&] { settings.rateApp(); }},
        {"questions", [&] { feedback.openFAQ(); }},
        {"beta", [&] { feedback.openBetaTest(); }},
        {"mail", [&] { feedback.sendFeedbackMail(); }},
        {"share sheet open",
         [] {
             ShareCompletionHandlers::url(ShareActivityCompletion{
                 Platform::ShareSheet::SystemActivityType::openInDefaultApp, false,
                 std::make_exception_ptr(Platform::ShareSheet::ActivityError(
                     Platform::ShareSheet::ActivityError::Code::noHandler, "none"))});
         }},
    };
    for (const auto &[name, tap] : rows) {
        tap();
        EXPECT_TRUE(eventually([&] { return toasts() == 1; })) << name;
        ProgressHud::hide(scene.host->hudLayer(), false);
        ASSERT_TRUE(eventually([&] { return toasts() == 0; })) << name;
    }
    EXPECT_EQ(xdgOpen.calls().size(), 7U) << "every row but the sheet's asked the desktop";
    EXPECT_TRUE(QUrl(QString::fromStdString(xdgOpen.calls()[6].at(0))).scheme() == "mailto");

    xdgOpen.setExitStatus(0);
    settings.openTerms();
    ASSERT_TRUE(eventually([&] { return xdgOpen.calls().size() == 8U; }));
    QTest::qWait(200);
    EXPECT_EQ(toasts(), 0);
}

// What the backup detail says of a file it cannot show: an archive without user data and a
// name without the archive extension have short sentences of their own; the other failures
// name the file. The list never shows, and nothing can be shared.
TEST_F(SettingsModels, TheBackupDetailSaysWhatIsWrongWithTheFile) {
    ASSERT_TRUE(Translations::install(QLocale(QLocale::English)));
    const auto removeTexts = qScopeGuard([] { Translations::remove(); });
    const fs::path withoutUserData = storage.root() / "Empty.wwud";
    ZipArchive::write(withoutUserData, {{"notes.txt", "no user data here"}});
    const fs::path otherExtension = storage.root() / "Backup.zip";
    ZipArchive::write(otherExtension, {{"user-data.json", "{}"}});
    const fs::path notAnArchive = storage.root() / "Notes.wwud";
    std::ofstream(notAnArchive) << "not a zip";
    const struct {
        fs::path file;
        const char *shown;
    } cases[] = {
        {withoutUserData, "Invalid backup file"},
        {otherExtension, "The file couldn’t be opened because the file name is invalid."},
        {notAnArchive,
         "“Notes.wwud” cannot be opened: it is damaged, or it is not a Wheelwise backup."},
        {storage.root() / "Gone.wwud", "“Gone.wwud” cannot be found."},
    };
    for (const auto &c : cases) {
        BackupDetailViewModel detail;
        detail.setUrl(QUrl::fromLocalFile(QString::fromStdString(c.file.string())));
        detail.load();
        ASSERT_TRUE(eventually([&] {
            return detail.state() == BackupDetailViewModel::State::Failed;
        })) << c.file;
        EXPECT_EQ(detail.errorText().toStdString(), c.shown) << c.file;
        EXPECT_FALSE(detail.canShare()) << c.file;
        EXPECT_TRUE(detail.fileName().isEmpty()) << c.file;
    }
}

// A backup's size as a file manager writes it: decimal units, zero spelled out.
TEST(BackupDetailViewModel, TheSizeReadsInTheFileStyle) {
    ASSERT_TRUE(Translations::install(QLocale(QLocale::English)));
    const auto removeTexts = qScopeGuard([] { Translations::remove(); });
    const std::pair<std::int64_t, const char *> cases[] = {
        {0, "Zero kB"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1 kB"},
        {1499, "1 kB"},
        {38'612, "39 kB"},
        {999'499, "999 kB"},
        {999'500, "1 MB"},
        {1'000'000, "1 MB"},
        {1'250'000, "1.3 MB"},
        {2'345'678'901, "2.35 GB"},
        {4'000'000'000'000, "4 TB"},
    };
    for (const auto &[bytes, shown] : cases) {
        EXPECT_EQ(BackupDetailViewModel::byteCountText(bytes).toStdString(), shown) << bytes;
    }
}

// Without a screen to start from, the e-mail row sends its event and nothing else.
TEST_F(SettingsModels, TheMailRowNeedsAScreen) {
    const RecordingProgram xdgEmail("xdg-email");
    FeedbackViewModel feedback;
    EXPECT_EQ(TaskAwait::await(feedback.writeFeedbackMail()), std::nullopt);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"settings_email"});
    EXPECT_TRUE(xdgEmail.calls().empty());
    EXPECT_TRUE(services.urlOpener->requested().isEmpty());
}

// While the restore asks about clashing decisions, the loading indicator steps aside so that
// nothing sits over the question; it is gone when the restore has ended.
TEST_F(SettingsModels, TheLoadingIndicatorIsHiddenWhileTheRestoreAsks) {
    PresentationScene scene(PresentationScene::tapTarget, {.virtualTime = false});
    const auto loadingShown = [&scene] {
        int count = 0;
        for (const ProgressHud *hud : ProgressHud::visibleHuds(scene.host->hudLayer())) {
            count += hud->mode() == ProgressHud::Mode::Indeterminate ? 1 : 0;
        }
        return count;
    };
    ZerezozuStore *const store = container->zerezozuStore();
    store->load();
    store->dispatch(
        ZerezozuStoreAction::replaceUserData(StoreTest::userData({StoreTest::decision("A")}), {}));
    ASSERT_TRUE(AppContainer::liveBackupContainer());
    const BackupManager::BackupItem item = TaskAwait::await(
        container->backupManager()->createBackup(store, BackupManager::BackupReason::manual));

    BackupDetailViewModel detail;
    detail.setProperty("backupManager", QVariant::fromValue(container->backupManager()));
    detail.setProperty("store", QVariant::fromValue(store));
    detail.setUrl(QUrl::fromLocalFile(QString::fromStdString(item.fileURL.string())));
    detail.load();
    ASSERT_TRUE(eventually([&] { return detail.state() == BackupDetailViewModel::State::Ready; }));

    bool ended = false;
    const auto restore = [](BackupDetailViewModel *model, bool *done) -> QCoro::Task<void> {
        co_await model->restoreBackup();
        *done = true;
    };
    // The restore shows the indicator as it starts.
    QCoro::Task<void> running = restore(&detail, &ended);
    // "A" clashes with the store's "A": the question.
    ASSERT_TRUE(eventually([&] {
        return scene.topAlert() != nullptr &&
               scene.topAlert()->phase() == PresentedScreen::Phase::Shown;
    }));
    EXPECT_TRUE(eventually([&] { return loadingShown() == 0; }));
    scene.topAlert()->triggerAction(0); // skip
    ASSERT_TRUE(eventually([&] { return ended; }));
    EXPECT_TRUE(eventually([&] { return loadingShown() == 0; }));
    EXPECT_EQ(store->userData().zerezozuList().size(), 1u);
}
