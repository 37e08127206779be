#include "Packages/SpinWheel/Quick/SpinWheelView.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Interface/App/AppPhase.h"
#include "Zerezozu/Interface/App/SceneDelegate.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Main/ToolInfo.h"
#include "Zerezozu/Interface/UI/Preview/ZerezozuPreviewViewModel.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheel.h"
#include "ZerezozuCore/JsonCoding.h"
#include "tests/Support/AppWindow.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/FileText.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/TemporaryFolder.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using ShellTestSupport::launch;
using ShellTestSupport::Shell;

namespace {

const QSize phone(390, 844);
const QSize tablet(1024, 1366);

// The tool covering the window, as ToolType raw value; -1 for none.
int coveringTool(const AppWindow &app) {
    const QList<PresentedScreen *> shown = app.shownPresentations();
    if (shown.size() != 1 || shown.constFirst()->style() != PresentedScreen::Style::FullScreen ||
        !shown.constFirst()->contentItem()) {
        return -1;
    }
    return shown.constFirst()->contentItem()->property("tool").toInt();
}

// Closes the tool cover with its close control, once it has slid in.
void closeTool(const AppWindow &app) {
    const QList<PresentedScreen *> shown = app.shownPresentations();
    ASSERT_EQ(shown.size(), 1);
    PresentedScreen *cover = shown.constFirst();
    ASSERT_TRUE(eventually([&] { return cover->phase() == PresentedScreen::Phase::Shown; }));
    app.tap(findInTree(cover->contentItem(), QStringLiteral("toolCloseButton")));
    ASSERT_TRUE(eventually([&] { return app.presented().isEmpty(); }));
}

struct ScopedIdiom {
    explicit ScopedIdiom(Platform::DeviceIdiom idiom) {
        Platform::PlatformInfo::setDeviceIdiom(idiom);
    }
    ~ScopedIdiom() { Platform::PlatformInfo::setDeviceIdiom(std::nullopt); }
};

} // namespace

// A first start shows the splash screen until the launch is over, then the four pages of the
// introduction (each with its demo), and the fourth press of the call-to-action lands on the
// main screen. A later start over the same home goes from the splash screen straight to it.
TEST(AppWindow, AFirstStartGoesThroughTheIntroductionALaterStartStraightToTheMainScreen) {
    Shell shell;
    shell.make();
    {
        AppWindow app(phone);
        ASSERT_NE(app.window, nullptr);
        EXPECT_EQ(app.shownScreen(), QStringLiteral("splashScreen"));
        EXPECT_NE(app.find(QStringLiteral("splashView")), nullptr);
        app.capture(QStringLiteral("shell-first-start-0-splash"));

        shell.zerezozuApp->runLaunchTask();
        shell.settle();
        // The launch waits for the storefront: still the splash screen.
        EXPECT_EQ(shell.phase(), AppPhase::splash);
        EXPECT_EQ(app.shownScreen(), QStringLiteral("splashScreen"));
        shell.storefront->answer(std::string("USA"));
        shell.settle();
        ASSERT_EQ(shell.phase(), AppPhase::onboarding);
        ASSERT_TRUE(app.waitUntilShown(QStringLiteral("onboardingScreen")));

        QQuickItem *pager = app.find(QStringLiteral("onboardingPager"));
        QQuickItem *callToAction = app.find(QStringLiteral("onboardingCallToAction"));
        ASSERT_NE(pager, nullptr);
        ASSERT_NE(callToAction, nullptr);
        for (int page = 0; page < 4; ++page) {
            SCOPED_TRACE(page);
            ASSERT_TRUE(
                eventually([&] { return pager->property("currentIndex").toInt() == page; }));
            for (int other = 0; other < 4; ++other) {
                QQuickItem *pageView = app.find(QStringLiteral("onboardingPage_%1").arg(other));
                ASSERT_NE(pageView, nullptr) << other;
                EXPECT_EQ(pageView->property("isCurrentPage").toBool(), other == page) << other;
                EXPECT_NE(pageView->property("demo").value<QQuickItem *>(), nullptr) << other;
            }
            // The page's demo plays.
            shell.time.advance(3);
            app.capture(
                QStringLiteral("shell-first-start-%1-onboarding-page-%2").arg(page + 1).arg(page));
            EXPECT_EQ(shell.phase(), AppPhase::onboarding);
            app.tap(callToAction);
            shell.settle();
        }
        EXPECT_EQ(shell.phase(), AppPhase::main);
        EXPECT_TRUE(shell.container->preferenceStore()->preference().hasCompletedOnboarding());
        ASSERT_TRUE(app.waitUntilShown(QStringLiteral("mainScreen")));
        EXPECT_NE(app.find(QStringLiteral("zerezozuWheelView")), nullptr);
        app.capture(QStringLiteral("shell-first-start-5-main"));
    }

    shell.restart();
    AppWindow app(phone);
    ASSERT_NE(app.window, nullptr);
    QSignalSpy phases(shell.container->appState(), &AppState::appPhaseChanged);
    EXPECT_EQ(app.shownScreen(), QStringLiteral("splashScreen"));
    app.capture(QStringLiteral("shell-later-start-0-splash"));
    launch(shell);
    EXPECT_EQ(shell.phase(), AppPhase::main);
    EXPECT_EQ(phases.count(), 1) << "splash to main, nothing between";
    ASSERT_TRUE(app.waitUntilShown(QStringLiteral("mainScreen")));
    EXPECT_FALSE(app.find(QStringLiteral("onboardingScreen"))->property("active").toBool());
    EXPECT_EQ(app.find(QStringLiteral("onboardingView")), nullptr);
    app.capture(QStringLiteral("shell-later-start-1-main"));
}

// The coin quick action opens the coin tool's full-screen cover once the main screen is up:
// from a cold start once (not again when the window's content is rebuilt), and while running
// once per request, over the same cover when one is already up.
TEST(AppWindow, TheCoinQuickActionOpensTheCoinCoverOnceColdAndWhileRunning) {
    Shell shell;
    shell.appDelegate.configurationForConnecting(QStringLiteral("com.larkfen.shortcut.flipcoin"));
    shell.make();
    shell.setOnboardingCompleted(true);
    AppWindow app(phone);
    ASSERT_NE(app.window, nullptr);
    launch(shell);
    ASSERT_EQ(shell.phase(), AppPhase::main);
    ASSERT_TRUE(app.waitUntilShown(QStringLiteral("mainScreen")));
    ASSERT_TRUE(eventually([&] { return coveringTool(app) == rawValue(ToolType::coin); }));
    EXPECT_EQ(app.presented().size(), 1);
    EXPECT_EQ(shell.container->appState()->pendingTool(), std::nullopt);
    QQuickItem *titleText =
        findInTree(app.presented().constFirst()->contentItem(), QStringLiteral("toolTitle"));
    ASSERT_NE(titleText, nullptr);
    EXPECT_EQ(titleText->property("text").toString(), title(ToolType::coin));
    app.capture(QStringLiteral("shell-quick-action-cold-coin"));
    ASSERT_NO_FATAL_FAILURE(closeTool(app));

    // A new root identity rebuilds the content and runs the launch task again: nothing opens.
    shell.container->appState()->renewRootViewID();
    shell.zerezozuApp->runLaunchTask();
    shell.settle();
    app.waitUntilStill(); // a presentation would be under way by now
    EXPECT_TRUE(app.presented().isEmpty());
    EXPECT_EQ(app.shownScreen(), QStringLiteral("mainScreen"));

    // While running.
    EXPECT_TRUE(SceneDelegate::performActionFor(QStringLiteral("com.larkfen.shortcut.flipcoin")));
    shell.settle();
    ASSERT_TRUE(eventually([&] { return coveringTool(app) == rawValue(ToolType::coin); }));
    EXPECT_EQ(app.presented().size(), 1);
    EXPECT_EQ(shell.container->appState()->pendingTool(), std::nullopt);
    PresentedScreen *cover = app.presented().constFirst();
    ASSERT_TRUE(eventually([&] { return cover->phase() == PresentedScreen::Phase::Shown; }));
    app.capture(QStringLiteral("shell-quick-action-running-coin"));

    // Asked again while it is up: the same cover, still one.
    EXPECT_TRUE(SceneDelegate::performActionFor(QStringLiteral("com.larkfen.shortcut.flipcoin")));
    shell.settle();
    app.waitUntilStill(); // a second cover would be under way by now
    ASSERT_EQ(app.presented().size(), 1);
    EXPECT_EQ(app.presented().constFirst(), cover);
    EXPECT_EQ(coveringTool(app), rawValue(ToolType::coin));
    ASSERT_NO_FATAL_FAILURE(closeTool(app));
}

// A quick action that starts the app the first time waits for the introduction: skipping it
// lands on the main screen with the tool's cover up.
TEST(AppWindow, AFirstStartQuickActionOpensItsToolOnceTheIntroductionIsDone) {
    Shell shell;
    shell.appDelegate.configurationForConnecting(QStringLiteral("com.larkfen.shortcut.number"));
    shell.make();
    AppWindow app(phone);
    ASSERT_NE(app.window, nullptr);
    launch(shell);
    ASSERT_EQ(shell.phase(), AppPhase::onboarding);
    ASSERT_TRUE(app.waitUntilShown(QStringLiteral("onboardingScreen")));
    EXPECT_TRUE(app.presented().isEmpty());

    app.tap(QStringLiteral("onboardingSkipButton"));
    shell.settle();
    EXPECT_EQ(shell.phase(), AppPhase::main);
    ASSERT_TRUE(app.waitUntilShown(QStringLiteral("mainScreen")));
    EXPECT_TRUE(eventually([&] { return coveringTool(app) == rawValue(ToolType::number); }));
    EXPECT_EQ(app.presented().size(), 1);
    EXPECT_EQ(shell.container->appState()->pendingTool(), std::nullopt);
    app.capture(QStringLiteral("shell-quick-action-first-start-number"));
}

// The main screen shows the wheel alone; tapping the decision's name brings the list (beside
// the wheel on a tablet, in its place on a phone), and picking a decision there hides the list
// again and shows that decision's wheel.
TEST(AppWindow, TheNameBringsTheListAndAPickHidesIt) {
    struct Case {
        const char *name;
        Platform::DeviceIdiom idiom;
        QSize size;
        bool wheelBesideList;
        int listWidth;
    };
    const Case cases[] = {
        {"tablet", Platform::DeviceIdiom::pad, tablet, true, 360},
        {"phone", Platform::DeviceIdiom::phone, phone, false, phone.width()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedIdiom idiom(c.idiom);
        Shell shell;
        shell.make();
        shell.setOnboardingCompleted(true);
        AppWindow app(c.size);
        ASSERT_NE(app.window, nullptr);
        launch(shell);
        shell.addDecisions({"A", "B"});
        shell.container->zerezozuStore()->dispatch(ZerezozuStoreAction::makeKeyZerezozu("A"));
        shell.settle();
        ASSERT_TRUE(app.waitUntilShown(QStringLiteral("mainScreen")));

        QQuickItem *wheel = app.find(QStringLiteral("wheelColumn"));
        QQuickItem *list = app.find(QStringLiteral("listColumn"));
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(wheel->isVisible());
        EXPECT_FALSE(list->isVisible());
        // The wheel's layout is made anew when what it shows changes: look the name up each
        // time.
        const auto shownName = [&app] {
            const QQuickItem *name = app.find(QStringLiteral("defaultZerezozuWheelNameText"));
            return name ? name->property("text").toString() : QString();
        };
        ASSERT_TRUE(eventually([&] { return shownName() == QStringLiteral("Decision A"); }));
        app.capture(QStringLiteral("shell-name-%1-0-wheel").arg(QLatin1String(c.name)));

        const QQuickItem *screen = app.find(QStringLiteral("zerezozuWheelView"));
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->property("nameTappable").toBool());
        // The name's card is the button.
        app.tap(app.find(QStringLiteral("defaultZerezozuWheelNameCard")));
        ASSERT_TRUE(eventually([&] { return list->isVisible(); }))
            << "tapping the decision's name brings the list in";
        EXPECT_EQ(wheel->isVisible(), c.wheelBesideList);
        EXPECT_EQ(list->width(), c.listWidth);
        app.capture(QStringLiteral("shell-name-%1-1-list").arg(QLatin1String(c.name)));

        // The rows follow the store's order; pick the one of B.
        QQuickItem *rowOfB = nullptr;
        for (int index = 0; index < 2 && !rowOfB; ++index) {
            QQuickItem *row = app.find(QStringLiteral("zerezozuRow%1").arg(index));
            ASSERT_NE(row, nullptr) << index;
            const QQuickItem *rowName = findInTree(row, QStringLiteral("zerezozuName"));
            if (rowName && rowName->property("text").toString() == QStringLiteral("Decision B")) {
                rowOfB = row;
            }
        }
        ASSERT_NE(rowOfB, nullptr);
        app.tap(rowOfB);
        shell.settle();
        EXPECT_EQ(shell.selectedID(), std::optional<std::string>("B"));
        ASSERT_TRUE(eventually([&] { return !list->isVisible(); }));
        EXPECT_TRUE(wheel->isVisible());
        EXPECT_TRUE(eventually([&] { return shownName() == QStringLiteral("Decision B"); }));
        app.capture(QStringLiteral("shell-name-%1-2-picked").arg(QLatin1String(c.name)));
    }
}

// The tools menu on the wheel's toolbar opens each tool full screen, under its title, and the
// close control brings back the wheel.
TEST(AppWindow, TheToolsMenuOpensEachToolFullScreen) {
    Shell shell;
    shell.make();
    shell.setOnboardingCompleted(true);
    AppWindow app(phone);
    ASSERT_NE(app.window, nullptr);
    launch(shell);
    ASSERT_TRUE(app.waitUntilShown(QStringLiteral("mainScreen")));
    QQuickItem *menuButton = app.find(QStringLiteral("toolsMenuButton"));
    ASSERT_NE(menuButton, nullptr);
    QObject *menu = findInTree<QObject>(menuButton, QStringLiteral("toolsMenu"));
    ASSERT_NE(menu, nullptr);

    for (const ToolType tool : {ToolType::coin, ToolType::number, ToolType::finger}) {
        SCOPED_TRACE(rawValue(tool));
        app.tap(menuButton);
        ASSERT_TRUE(eventually([&] { return menu->property("opened").toBool(); }));
        app.tap(QStringLiteral("toolsMenuItem_%1").arg(rawValue(tool)));
        shell.settle();
        ASSERT_TRUE(eventually([&] { return coveringTool(app) == rawValue(tool); }));
        PresentedScreen *cover = app.presented().constFirst();
        ASSERT_TRUE(eventually([&] { return cover->phase() == PresentedScreen::Phase::Shown; }));
        const QQuickItem *titleText = findInTree(cover->contentItem(), QStringLiteral("toolTitle"));
        ASSERT_NE(titleText, nullptr);
        EXPECT_EQ(titleText->property("text").toString(), title(tool));
        const QQuickItem *toolScreen =
            findInTree(cover->contentItem(), QStringLiteral("toolScreen"));
        ASSERT_NE(toolScreen, nullptr);
        // The tool screens come with their own part of the app; once a tool has one, it is
        // shown under the bar.
        if (!ToolInfo::screenSource(rawValue(tool)).isEmpty()) {
            EXPECT_NE(toolScreen->property("item").value<QQuickItem *>(), nullptr)
                << "the tool's own screen is there";
        }
        // The cover fills the window.
        EXPECT_EQ(cover->contentItem()->width(), phone.width());
        shell.time.advance(1);
        app.capture(QStringLiteral("shell-tool-%1").arg(rawValue(tool)));
        ASSERT_NO_FATAL_FAILURE(closeTool(app));
        EXPECT_TRUE(app.find(QStringLiteral("wheelColumn"))->isVisible());
    }
}

// An opened decision file is previewed in a hosted screen: a navigation stack whose root is
// the preview, its life written to the log, closed by its own close button. A file that does
// not load leaves no sheet behind: the preview closes itself and the error alert is left.
TEST(AppWindow, AnOpenedFileIsPreviewedInAHostedScreenAndAFailedOneLeavesNone) {
    Translations::install(QLocale(QLocale::English));
    const auto removeTexts = qScopeGuard([] { Translations::remove(); });
    Shell shell;
    shell.make();
    shell.setOnboardingCompleted(true);
    AppWindow app(phone);
    ASSERT_NE(app.window, nullptr);
    launch(shell);
    ASSERT_TRUE(app.waitUntilShown(QStringLiteral("mainScreen")));
    const TemporaryFolder files("wheelwise-opened-files");
    const auto write = [&files](const std::string &name, const std::string &content) {
        const std::filesystem::path file = files.path() / name;
        writeFile(file, content);
        return QUrl::fromLocalFile(QString::fromStdString(file.string()));
    };
    const auto lifecycle = [&shell] {
        std::vector<std::string> steps;
        const std::string prefix = "[info] [View+HostingBridge] AnyView - ";
        for (const std::string &line : shell.log.linesContaining(prefix)) {
            steps.push_back(line.substr(line.find(prefix) + prefix.size()));
        }
        return steps;
    };
    const auto hostedScreen = [&app]() -> PresentedScreen * {
        const QList<PresentedScreen *> shown = app.shownPresentations();
        return shown.size() == 1 && !shown.constFirst()->isAlert() ? shown.constFirst() : nullptr;
    };

    shell.zerezozuApp->open(
        write("Lunch.wwcs", ZerezozuCore::JsonEncoder().encode(ShellTestSupport::decision("L"))));
    shell.settle();
    ASSERT_TRUE(eventually([&] {
        return hostedScreen() && hostedScreen()->phase() == PresentedScreen::Phase::Shown;
    }));
    PresentedScreen *const screen = hostedScreen();
    // Handed over without its type, as the handler does: an "AnyView" in the log.
    EXPECT_EQ(screen->name(), QStringLiteral("AnyView"));
    QQuickItem *const stack = screen->contentItem();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->objectName(), QStringLiteral("hostedNavigationStack"));
    EXPECT_EQ(stack->property("backButtonTitle").toString(), QStringLiteral(""));
    auto *const preview = stack->property("currentItem").value<QQuickItem *>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->objectName(), QStringLiteral("zerezozuPreview"));
    EXPECT_NE(preview->property("hostingBridge").value<QObject *>(), nullptr);
    EXPECT_TRUE(eventually([&] {
        return findInTree(preview, QStringLiteral("previewWheel")) &&
               findInTree(preview, QStringLiteral("previewWheel"))->property("active").toBool();
    })) << "the decision loaded once the preview was on screen";
    app.capture(QStringLiteral("shell-preview"));

    // A spin: the result follows the option under the pointer while the wheel turns, and the
    // wheel stops on the last one shown.
    auto *wheel = qobject_cast<ZerezozuWheel *>(
        findInTree(preview, QStringLiteral("previewWheel"))->property("item").value<QObject *>());
    ASSERT_NE(wheel, nullptr);
    auto *previewModel = preview->property("viewModel").value<ZerezozuPreviewViewModel *>();
    ASSERT_NE(previewModel, nullptr);
    EXPECT_FALSE(previewModel->result().has_value());
    wheel->wheel()->spin();
    shell.time.advance(0.5);
    ASSERT_TRUE(wheel->isSpinning());
    EXPECT_TRUE(previewModel->result().has_value()) << "shown while the wheel turns";
    app.capture(QStringLiteral("shell-preview-spinning"));
    shell.time.advance(30);
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_TRUE(previewModel->result().has_value());
    EXPECT_EQ(lifecycle(),
              (std::vector<std::string>{"viewDidLoad", "viewWillAppear", "viewDidAppear"}));

    app.tap(findInTree(preview, QStringLiteral("previewCloseButton")));
    ASSERT_TRUE(eventually([&] { return app.presented().isEmpty(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(lifecycle(),
              (std::vector<std::string>{"viewDidLoad", "viewWillAppear", "viewDidAppear",
                                        "viewWillDisappear", "viewDidDisappear", "deinit"}));

    // A file that is no decision: the preview goes by itself; only the error alert stays, and
    // it says what is wrong with which file, not what the decoder found.
    shell.zerezozuApp->open(write("Broken.wwcs", "{\"name\": 1}"));
    shell.settle();
    ASSERT_TRUE(eventually([&] { return app.topAlert() != nullptr && hostedScreen() == nullptr; }))
        << "the failed preview is gone and the alert is up";
    EXPECT_EQ(shell.log.linesContaining("Error loading decision: ").size(), 1U);
    EXPECT_EQ(app.topAlert()->message(),
              QStringLiteral("“Broken.wwcs” cannot be opened: it is damaged, or it is not a "
                             "shared decision."));
    app.capture(QStringLiteral("shell-preview-failed"));

    // Another one while that alert shows: it waits for the answer (nothing slides in under the
    // alert), then fails the same way; once both are answered nothing is left, no empty sheet.
    shell.zerezozuApp->open(write("Cut.wwcs", "{\"id\": \"A\", \"na"));
    shell.settle();
    app.waitUntilStill();
    EXPECT_EQ(hostedScreen(), nullptr) << "no preview under the alert";
    ASSERT_NE(app.topAlert(), nullptr);
    EXPECT_TRUE(app.topAlert()->message().contains("Broken.wwcs"));
    app.chooseInAlert(AlertAction::Style::Default);
    ASSERT_TRUE(eventually([&] {
        return shell.log.linesContaining("Error loading decision: ").size() == 2U &&
               app.topAlert() != nullptr && app.topAlert()->message().contains("Cut.wwcs") &&
               hostedScreen() == nullptr;
    })) << "the second failure is told of";
    app.capture(QStringLiteral("shell-preview-failed-twice"));
    app.chooseInAlert(AlertAction::Style::Default);
    EXPECT_TRUE(eventually([&] { return app.presented().isEmpty(); }))
        << app.presented().size() << " still shown";

    // An archive opens its restore screen the same way.
    shell.zerezozuApp->open(write("Backup.wwud", "PK"));
    shell.settle();
    ASSERT_TRUE(eventually([&] { return hostedScreen() != nullptr; }));
    ASSERT_TRUE(eventually([&] {
        return hostedScreen() && hostedScreen()->phase() == PresentedScreen::Phase::Shown;
    }));
    QQuickItem *const detail =
        findInTree(hostedScreen()->contentItem(), QStringLiteral("backupDetailView"));
    ASSERT_NE(detail, nullptr);
    // "PK" is no archive: the screen says so of the file, by its name.
    const QObject *const detailModel = detail->property("viewModel").value<QObject *>();
    ASSERT_NE(detailModel, nullptr);
    EXPECT_TRUE(eventually([&] {
        return detailModel->property("errorText").toString() ==
               QStringLiteral("“Backup.wwud” cannot be opened: it is damaged, or it is not a "
                              "Wheelwise backup.");
    })) << detailModel->property("errorText").toString().toStdString();
    app.capture(QStringLiteral("shell-backup-damaged"));
    app.tap(findInTree(hostedScreen()->contentItem(), QStringLiteral("backupDetailCloseButton")));
    EXPECT_TRUE(eventually([&] { return app.presented().isEmpty(); }));
}

// A store file that does not read: the main screen comes up with an empty list and an alert
// that says so and where the file is kept; it is told once, not again when the launch task
// runs anew.
TEST(AppWindow, AStoreFileThatCannotBeReadIsToldOfOnceWithWhereItWasKept) {
    ASSERT_TRUE(Translations::install(QLocale(QLocale::English)));
    const auto removeTexts = qScopeGuard([] { Translations::remove(); });
    Shell shell;
    const std::filesystem::path storeFile =
        Platform::StorageLocations::documentsFolder() / ZerezozuStore::defaultStoreFileName;
    writeFile(storeFile, std::string(100000, '['));
    shell.make();
    shell.setOnboardingCompleted(true);
    AppWindow app(phone);
    ASSERT_NE(app.window, nullptr);
    launch(shell);
    ASSERT_EQ(shell.phase(), AppPhase::main);
    ASSERT_TRUE(app.waitUntilShown(QStringLiteral("mainScreen")));

    const std::optional<ZerezozuStore::UnreadableFile> &file =
        shell.container->zerezozuStore()->unreadableFile();
    ASSERT_TRUE(file && file->setAsideAs);
    ASSERT_TRUE(eventually([&] { return app.topAlert() != nullptr; }));
    AlertController *alert = app.topAlert();
    EXPECT_EQ(alert->title(), QStringLiteral("Your decisions could not be read"));
    EXPECT_EQ(alert->message(),
              QStringLiteral("The list starts empty. The file that holds your decisions is kept "
                             "unchanged: before anything new is saved, it is renamed to\n") +
                  QString::fromStdString(file->setAsideAs->string()));
    app.capture(QStringLiteral("shell-unreadable-store-notice"));
    ASSERT_NO_FATAL_FAILURE(app.chooseInAlert(AlertAction::Style::Default));

    shell.container->appState()->renewRootViewID();
    shell.zerezozuApp->runLaunchTask();
    shell.settle();
    // An alert presented anew would slide in: once the window is still, nothing has come up.
    EXPECT_TRUE(app.waitUntilStill());
    EXPECT_TRUE(app.presented().isEmpty());
}
