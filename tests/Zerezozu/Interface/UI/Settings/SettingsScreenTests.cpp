#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Domain/Services/ContactManager.h"
#include "Zerezozu/Domain/Store/SyncManager.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/App/AppState.h"
#include "Zerezozu/Interface/App/ZerezozuApp.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/Settings/AppIcon.h"
#include "Zerezozu/Interface/UI/Settings/BackupViewModel.h"
#include "Zerezozu/Interface/UI/Settings/SettingsViewModel.h"
#include "tests/Support/AppWindow.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/RecordingProgram.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QQuickItem>
#include <QVariantMap>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    int darkMode; // the appearance the user chose
    QSize size;
    Region region;
};

// The app's window at its main screen, in the case's edition (the locale implies it), with the
// user's appearance stored.
class SettingsScreens : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{26, 0, 0});
        const QLocale locale = GetParam().region == Region::cn
                                   ? QLocale(QLocale::Chinese, QLocale::China)
                                   : QLocale(QLocale::English, QLocale::UnitedStates);
        QLocale::setDefault(locale);
        Translations::install(locale);
        shell.make();
        shell.setOnboardingCompleted(true);
        Preference preference = shell.container->preferenceStore()->storedPreference();
        preference.setDarkMode(GetParam().darkMode);
        shell.container->preferenceStore()->setStoredPreference(preference);
        // The store's country is the edition's, as the locale is.
        shell.zerezozuApp->runLaunchTask();
        shell.settle();
        shell.storefront->answer(std::string(GetParam().region == Region::cn ? "CHN" : "USA"));
        shell.settle();
        ASSERT_EQ(shell.phase(), AppPhase::main);
        window = std::make_unique<AppWindow>(GetParam().size);
        ASSERT_TRUE(window->window);
        ASSERT_TRUE(window->waitUntilShown(QStringLiteral("mainScreen")));
    }
    void TearDown() override {
        window.reset();
        Translations::remove();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Platform::PlatformInfo::setSystemVersion(std::nullopt);
    }

    PreferenceStore &preferences() const { return *shell.container->preferenceStore(); }
    QString shot(const char *screen) const {
        return QStringLiteral("settings-%1-%2")
            .arg(QLatin1String(screen), QLatin1String(GetParam().name));
    }
    QQuickItem *waitFor(const QString &name) const {
        QQuickItem *found = nullptr;
        static_cast<void>(eventually([&] {
            found = shownInTree(window->window->contentItem(), name);
            return found != nullptr;
        }));
        return found;
    }
    // Scrolls the settings form that holds the item so that the item is in sight, then taps it.
    void tapShown(const QString &name) const { window->tapInSight(name); }
    // The switch of a switch row: at its trailing edge.
    void flipSwitch(const QString &row) const {
        QQuickItem *item = waitFor(row);
        ASSERT_NE(item, nullptr);
        const QPointF point = item->mapToScene(QPointF(item->width() - 42, item->height() / 2));
        window->tap(point.toPoint());
    }
    SettingsViewModel *openSettings() const {
        if (!shownInTree(window->window->contentItem(), QStringLiteral("settingsButton"))) {
            window->tapVisible(QStringLiteral("showListButton"));
        }
        tapShown(QStringLiteral("settingsButton"));
        QQuickItem *view = waitFor(QStringLiteral("settingsRoot"));
        EXPECT_NE(view, nullptr);
        window->waitUntilStill();
        QQuickItem *settings = window->find(QStringLiteral("settingsView"));
        return settings ? settings->property("viewModel").value<SettingsViewModel *>() : nullptr;
    }
    // Pushes the row's screen, keeps its picture and goes back.
    void visit(const char *row, const char *screen) const {
        tapShown(QString::fromLatin1(row));
        ASSERT_NE(waitFor(QString::fromLatin1(screen)), nullptr) << screen;
        window->capture(shot(screen));
        tapShown(QStringLiteral("settingsBackButton"));
        ASSERT_NE(waitFor(QStringLiteral("settingsRoot")), nullptr);
        window->waitUntilStill();
    }

    // The system share sheet, shown with this title over everything else, once it has slid in.
    QQuickItem *waitForSystemSheet(const QString &title) const {
        QQuickItem *sheet = nullptr;
        static_cast<void>(eventually([&] {
            sheet = shownInTree(window->window->contentItem(), QStringLiteral("activitySheet"));
            QQuickItem *shownTitle =
                sheet ? findInTree(sheet, QStringLiteral("activitySheetTitle")) : nullptr;
            return shownTitle && shownTitle->property("text").toString() == title;
        }));
        EXPECT_NE(sheet, nullptr) << title.toStdString();
        window->waitUntilStill();
        return sheet;
    }
    // Closes it without sharing, and waits until it has gone.
    void closeSystemSheet(QQuickItem *sheet) const {
        ASSERT_NE(sheet, nullptr);
        window->tap(findInTree(sheet, QStringLiteral("activitySheetCloseButton")));
        EXPECT_TRUE(eventually([&] {
            return !shownInTree(window->window->contentItem(), QStringLiteral("activitySheet"));
        }));
        window->waitUntilStill();
    }
    // The backup screen's model, while it is shown.
    BackupViewModel *backupModel() const {
        QQuickItem *view = waitFor(QStringLiteral("backupView"));
        return view ? view->property("viewModel").value<BackupViewModel *>() : nullptr;
    }

    ScopedEnvironment dataHome{"XDG_DATA_HOME", std::nullopt};
    ShellTestSupport::Shell shell;
    std::unique_ptr<AppWindow> window;
};

} // namespace

TEST_P(SettingsScreens, EverySettingsScreenFromTheList) {
    dataHome.set("XDG_DATA_HOME", (shell.storage.root() / "xdg").string());
    SettingsViewModel *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    window->capture(shot("root"));

    // The switches write at once.
    flipSwitch(QStringLiteral("soundRow"));
    EXPECT_TRUE(eventually([&] { return !preferences().storedPreference().isSoundEnabled(); }));
    flipSwitch(QStringLiteral("hapticRow"));
    EXPECT_TRUE(eventually([&] { return !preferences().storedPreference().isHapticEnabled(); }));

    // The appearance follows at once, on the sheet too.
    const bool wasDark = Look::shared().dark();
    settings->setDarkMode(wasDark ? 1 : 2);
    EXPECT_EQ(Look::shared().dark(), !wasDark);
    window->capture(shot("root-other-appearance"));
    settings->setDarkMode(GetParam().darkMode);
    EXPECT_EQ(Look::shared().dark(), wasDark);

    // The scrolled-down part: follow us and about.
    QQuickItem *flickable = window->find(QStringLiteral("settingsScroller"));
    ASSERT_NE(flickable, nullptr);
    flickable->setProperty("contentY", std::max(0.0, flickable->property("contentHeight").toReal() -
                                                         flickable->height()));
    window->capture(shot("root-bottom"));
    const char *firstNetwork =
        GetParam().region == Region::cn ? "followUsRow_douyin" : "followUsRow_tiktok";
    QQuickItem *network = waitFor(QString::fromLatin1(firstNetwork));
    ASSERT_NE(network, nullptr);
    // A hairline between the rows, none under the last (the rows come from a Repeater).
    const QList<QQuickItem *> inCard = network->parentItem()->parentItem()->childItems();
    const auto separators = std::count_if(inCard.begin(), inCard.end(), [](const QQuickItem *item) {
        return item->objectName() == QLatin1String("rowSeparator") && item->isVisible();
    });
    EXPECT_EQ(separators, GetParam().region == Region::cn ? 2 : 1);

    visit("syncRow", "syncView");
    visit("backupRow", "backupView");
    visit("helpRow", "feedbackView");

    // Each icon in turn: marked, stored, and on the window at once.
    tapShown(QStringLiteral("appIconRow"));
    ASSERT_NE(waitFor(QStringLiteral("appIconView")), nullptr);
    window->capture(shot("appIconView"));
    for (const AppIcon icon : AppIcons::allCases) {
        const QString raw = QString::fromLatin1(AppIcons::rawValue(icon).data());
        QGuiApplication::setWindowIcon(QIcon());
        tapShown(QStringLiteral("appIconRow_") + raw);
        EXPECT_EQ(preferences().storedPreference().appIcon(), AppIcons::alternateIconName(icon));
        EXPECT_FALSE(QGuiApplication::windowIcon().isNull()) << raw.toStdString();
    }
    window->capture(shot("appIconView-lunar"));
    tapShown(QStringLiteral("settingsBackButton"));
    ASSERT_NE(waitFor(QStringLiteral("settingsRoot")), nullptr);
    window->waitUntilStill();

    // An accent colour: the whole window is built anew in it, the sheet gone with the old one.
    tapShown(QStringLiteral("accentColorRow"));
    ASSERT_NE(waitFor(QStringLiteral("accentColorView")), nullptr);
    window->capture(shot("accentColorView"));
    QQuickItem *content = window->find(QStringLiteral("windowContent"));
    ASSERT_NE(content, nullptr);
    QObject *before = content->property("item").value<QObject *>();
    tapShown(QStringLiteral("accentColorRow_pink"));
    EXPECT_EQ(preferences().storedPreference().accentColor(), "pink");
    EXPECT_TRUE(eventually([&] { return content->property("item").value<QObject *>() != before; }));
    EXPECT_TRUE(eventually([&] { return window->shownPresentations().isEmpty(); }));
    EXPECT_EQ(Look::shared().accent(), QColor(251, 114, 153));
    window->waitUntilStill();
    window->capture(shot("main-pink"));
    settings = openSettings();
    ASSERT_NE(settings, nullptr);
    window->capture(shot("root-pink"));
}

// "Sync Now" is a button that starts a sync: a tap reaches the sync manager, which syncs when
// sync runs in this launch and says it skips otherwise.
TEST_P(SettingsScreens, SyncNowStartsASync) {
    dataHome.set("XDG_DATA_HOME", (shell.storage.root() / "xdg").string());
    ASSERT_NE(openSettings(), nullptr);
    tapShown(QStringLiteral("syncRow"));
    ASSERT_NE(waitFor(QStringLiteral("syncView")), nullptr);
    ASSERT_TRUE(preferences().storedPreference().iCloudSyncEnabled());
    const LogCapture log;
    const char *expected = shell.container->syncManager().isEnabled()
                               ? "Syncing data..."
                               : "Sync is disabled, skipping sync";
    tapShown(QStringLiteral("syncNowButton"));
    EXPECT_TRUE(eventually([&] { return !log.linesContaining(expected).empty(); })) << expected;
    window->capture(shot("syncView-synced"));
}

// Everything the settings hand to the desktop: the website to the share sheet; a backup made
// now, opened, shared and deleted; the feedback mail to the mail program (a recording xdg-email)
// with the log archive attached; and the log archive to the share sheet.
TEST_P(SettingsScreens, SharesBackupsAndFeedbackFromTheSettings) {
    dataHome.set("XDG_DATA_HOME", (shell.storage.root() / "xdg").string());
    const RecordingProgram xdgEmail("xdg-email");
    ASSERT_NE(openSettings(), nullptr);

    tapShown(QStringLiteral("shareAppRow"));
    QQuickItem *sheet = waitForSystemSheet(GetParam().region == Region::cn
                                               ? QStringLiteral("wheelwise.larkfen.cn")
                                               : QStringLiteral("wheelwise.larkfen.com"));
    window->capture(shot("share-app"));
    closeSystemSheet(sheet);

    // A backup made now opens in its detail screen, whose share button hands the file over.
    tapShown(QStringLiteral("backupRow"));
    BackupViewModel *backups = backupModel();
    ASSERT_NE(backups, nullptr);
    tapShown(QStringLiteral("createBackupRow"));
    ASSERT_TRUE(eventually([&] { return backups->rows().size() == 1; }));
    const QString id = backups->rows().front().toMap().value("id").toString();
    window->waitUntilStill();
    window->capture(shot("backupView-one"));
    // The URL handling presents it on a task of its own.
    tapShown(QStringLiteral("backupRow_") + id);
    QQuickItem *share = nullptr;
    ASSERT_TRUE(eventually([&] {
        shell.settle();
        share =
            shownInTree(window->window->contentItem(), QStringLiteral("backupDetailShareButton"));
        return share && share->isEnabled();
    }));
    window->waitUntilStill();
    window->capture(shot("backupDetailView"));
    window->tap(share);
    sheet = waitForSystemSheet(id);
    window->capture(shot("share-backup"));
    closeSystemSheet(sheet);
    window->tap(
        shownInTree(window->window->contentItem(), QStringLiteral("backupDetailCloseButton")));
    ASSERT_TRUE(eventually([&] {
        return !shownInTree(window->window->contentItem(), QStringLiteral("backupDetailView"));
    }));
    window->waitUntilStill();

    // Deleted after asking.
    QQuickItem *row = waitFor(QStringLiteral("backupRow_") + id);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(window->swipeOpen(row, 0.7, 240));
    window->tap(findInTree(row, QStringLiteral("backupSwipeDelete")));
    ASSERT_NE(waitFor(QStringLiteral("confirmDeleteButton")), nullptr);
    window->waitUntilStill();
    window->capture(shot("backup-delete-confirmation"));
    window->tap(waitFor(QStringLiteral("confirmDeleteButton")));
    EXPECT_TRUE(eventually([&] { return backups->rows().isEmpty(); }));
    EXPECT_TRUE(shell.container->backupManager()->backups().empty());
    window->waitUntilStill();
    tapShown(QStringLiteral("settingsBackButton"));
    ASSERT_NE(waitFor(QStringLiteral("settingsRoot")), nullptr);

    // The feedback mail: to the support mailbox, with the device's facts and the archive.
    tapShown(QStringLiteral("helpRow"));
    ASSERT_NE(waitFor(QStringLiteral("feedbackView")), nullptr);
    window->waitUntilStill();
    tapShown(QStringLiteral("emailRow"));
    ASSERT_TRUE(eventually([&] {
        return xdgEmail.calls().size() == 1 && !ContactManager::shared().isSendingFeedbackMail();
    }));
    const std::string attachment = ContactManager::shared().attachmentPath().string();
    EXPECT_EQ(xdgEmail.calls().front(),
              (std::vector<std::string>{
                  "--utf8", "--subject", "Wheelwise Feedback", "--body",
                  ContactManager::mailBody(ContactManager::DeviceFacts::current()).toStdString(),
                  "--attach", attachment, "support@larkfen.com"}));
    EXPECT_TRUE(std::filesystem::is_regular_file(attachment));

    // The log archive, to the share sheet.
    tapShown(QStringLiteral("diagnoseRow"));
    sheet = waitForSystemSheet(QStringLiteral("wheelwise-logs.zip"));
    window->capture(shot("share-logs"));
    closeSystemSheet(sheet);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SettingsScreens,
    ::testing::Values(Case{"light-phone-global", 1, {390, 844}, Region::global},
                      Case{"dark-phone-cn", 2, {390, 844}, Region::cn},
                      Case{"light-tablet-cn", 1, {1024, 1366}, Region::cn},
                      Case{"dark-tablet-global", 2, {1024, 1366}, Region::global}),
    [](const auto &param) {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });
