/*
 * Sends links, user activities and quick actions into a whole app shell and checks where each one
 * ends up: the selected decision, a presented screen, a pending tool, an analytics event or a log
 * line. The fixture launches in two steps, launch() and then finishLaunch(), because the app stays
 * on the splash phase until the storefront has answered. Input may come before the launch, during
 * the onboarding or in the main phase, and many tests check both that it waits and that it then
 * takes effect. Tests share the fixture's shell, while the URL table builds a new one for each
 * row.
 */
#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Zerezozu/Domain/Services/Login/WechatService.h"
#include "Zerezozu/Interface/App/AppURLHandler.h"
#include "Zerezozu/Interface/App/SceneDelegate.h"
#include "Zerezozu/Interface/App/ShortcutCenter.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "ZerezozuCore/UserData.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using ShellTestSupport::Shell;

namespace {

// How many hosted screens were presented: each writes this line once. The handler hands its
// screens over without their type, so their lines name an "AnyView".
std::size_t presentedCount(const Shell &shell) {
    return shell.log.linesContaining("[View+HostingBridge] AnyView - viewDidLoad").size();
}

// A shell with a window to present on, the decisions A and B, and the analytics recorded.
class RoutingTest : public ::testing::Test {
protected:
    RoutingTest() {
        // This has to come first, as the next line reaches the URL handler through the shell's
        // container.
        shell.make();
        shell.container->urlHandler()->setPresenter(presentation.host);
    }

    // The launch task, up to the phase the storefront answer leads to.
    void launch(bool onboarded) {
        // The flag decides where finishLaunch() leads: to the main phase when true, to the
        // onboarding when false. It is set before the launch task runs.
        shell.setOnboardingCompleted(onboarded);
        shell.zerezozuApp->runLaunchTask([this] { ++launchTaskEnds; });
        // The decisions are added after the launch task has started, since that task loads the
        // store. B is made the selected one so that a link to A shows as a change of selection.
        shell.addDecisions({"A", "B"});
        shell.container->zerezozuStore()->dispatch(ZerezozuStoreAction::makeKeyZerezozu("B"));
        shell.settle();
    }
    // Call this after launch(): the storefront's answer is what the launch is waiting for on the
    // splash phase.
    void finishLaunch() {
        shell.storefront->answer(std::string("USA"));
        shell.settle();
    }

    // The names alone, in the order recorded; an empty result means that nothing was logged.
    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const auto &event : analytics->events()) {
            names.push_back(event.name);
        }
        return names;
    }

    // Declared before the other members because analytics is initialised from its services, and
    // members are initialised in declaration order. It is also destroyed last, after the
    // presentation that its URL handler was given.
    Shell shell;
    // A window whose presentation layer the previews are presented on.
    PresentationScene presentation{QByteArray(), {.virtualTime = false}};
    // The shell's, which its container installs.
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> analytics =
        shell.services.eventLogger;
    // How often the launch task started by launch() has called back.
    int launchTaskEnds = 0;
};

} // namespace

// Each URL is opened during the onboarding and checked twice, before and after the onboarding is
// completed. The widget link with id=A selects A at once, while the web link to decisions/A leaves
// B selected until the main phase and only then selects A.
TEST(AppRoutingTest, TheUrlTable) {
    struct Case {
        const char *url;
        // Before the main phase: the selection the URL leaves and whether the chain took it.
        bool taken;
        // This differs from selectedInMain just for the links that have to wait for the main
        // phase.
        std::optional<std::string> selectedAtOnce;
        // After the main phase.
        std::optional<std::string> selectedInMain;
        // Null means that no screen may be presented, even in the main phase.
        const char *screen;
        // Null means that no event at all may be recorded, not merely that the name does not
        // matter.
        const char *event;
    };
    // The root of the presented screen, by its object name.
    const char *const preview = "zerezozuPreview";
    const char *const backup = "backupDetailView";
    // Taken does not mean that something changes: a widget link with a missing or empty id is
    // accepted, yet B stays selected and nothing is shown. A link that names no decision of the
    // store, such as UNKNOWN, opens the preview, and so does a .wwcs file, even with decisions/A
    // in its path.
    const Case cases[] = {
        {"wheelwise://app/open?source=widget&id=A", true, "A", "A", nullptr,
         "zerezozu_open_from_widget"},
        {"wheelwise://app/open?source=widget", true, "B", "B", nullptr, nullptr},
        {"wheelwise://app/open?source=widget&id=", true, "B", "B", nullptr, nullptr},
        {"https://wheelwise.larkfen.com/decisions/A", true, "B", "A", nullptr, nullptr},
        {"wheelwise://share/decisions/A?source=mail", true, "B", "A", nullptr, nullptr},
        {"https://wheelwise.larkfen.com/decisions/UNKNOWN", true, "B", "B", preview, nullptr},
        {"https://wheelwise.larkfen.com/x/decisions", true, "B", "B", preview, nullptr},
        {"file:///tmp/decisions/A.wwcs", true, "B", "B", preview, nullptr},
        {"file:///tmp/backup.wwud", true, "B", "B", backup, nullptr},
        // Archives only from a file of this machine, and only as written.
        {"https://example.com/backup.wwud", false, "B", "B", nullptr, nullptr},
        {"file:///tmp/backup.WWUD", false, "B", "B", nullptr, nullptr},
        {"mailto:someone@example.com", false, "B", "B", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        // Each case in a shell of its own, launched to the onboarding (a first start).
        Shell caseShell;
        // The log is counted from zero in every row, so a shell kept from the row before would add
        // its lines to the counts below.
        caseShell.make();
        PresentationScene presentation{QByteArray(), {.virtualTime = false}};
        caseShell.container->urlHandler()->setPresenter(presentation.host);
        caseShell.zerezozuApp->runLaunchTask();
        caseShell.addDecisions({"A", "B"});
        caseShell.container->zerezozuStore()->dispatch(ZerezozuStoreAction::makeKeyZerezozu("B"));
        caseShell.settle();
        caseShell.storefront->answer(std::string("USA"));
        caseShell.settle();
        ASSERT_EQ(caseShell.phase(), AppPhase::onboarding);
        // The recorder goes in after the launch, so it holds just what the URL under test causes.
        // Being declared after caseShell, the installation ends before that shell is destroyed.
        auto analytics = std::make_shared<Platform::Analytics::RecordingEventLogger>();
        const ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation
            installedAnalytics{analytics};

        caseShell.zerezozuApp->open(QUrl(QString::fromUtf8(c.url)));
        caseShell.settle();
        EXPECT_EQ(caseShell.selectedID(), c.selectedAtOnce);
        EXPECT_EQ(presentedCount(caseShell), 0U) << "nothing is shown over the onboarding";
        // Whether the URL was taken is read from the log, because open() is called here without a
        // result to check.
        const bool refused =
            !caseShell.log.linesContaining("[ZerezozuApp] Open url with unknown scheme").empty();
        EXPECT_EQ(!refused, c.taken);
        if (c.taken) {
            EXPECT_EQ(
                caseShell.log.linesContaining("[ZerezozuApp] Open url with AppURLHandler").size(),
                1U);
        } else {
            // A refused URL leaves two lines: the handler reports that it does not know it, then
            // the app reports the same.
            EXPECT_EQ(caseShell.log.linesContaining("[AppURLHandler] Open url with unknown scheme")
                          .size(),
                      1U);
        }

        // Completing the onboarding enters the main phase, which lets a waiting link go on to its
        // selection or screen.
        caseShell.container->appState()->completeOnboarding();
        caseShell.settle();
        EXPECT_EQ(caseShell.selectedID(), c.selectedInMain);
        if (c.screen) {
            EXPECT_EQ(presentedCount(caseShell), 1U);
            // Asserted rather than expected, because front() on an empty list would be undefined.
            ASSERT_EQ(presentation.host->presentedScreens().size(), 1);
            QQuickItem *const stack = presentation.host->presentedScreens().front()->contentItem();
            ASSERT_NE(stack, nullptr);
            // The hosted content is a navigation stack, so the screen to identify is the stack's
            // current item and not the content item itself.
            const auto *root = stack->property("currentItem").value<QQuickItem *>();
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->objectName(), QString::fromLatin1(c.screen));
            // The screen must also have been given the very URL that was opened, not just be of
            // the right kind.
            EXPECT_EQ(root->property("url").toUrl(), QUrl(QString::fromUtf8(c.url)));
        } else {
            EXPECT_EQ(presentedCount(caseShell), 0U);
        }
        std::vector<std::string> names;
        for (const auto &event : analytics->events()) {
            names.push_back(event.name);
        }
        // The whole list is compared, so an extra or repeated event fails the row as well.
        EXPECT_EQ(names, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }
}

// The selection starts at B and goes to A by URL, then back to B by ID, so each step that works is
// visible as a change.
TEST_F(RoutingTest, UserActivitiesGoThroughTheSameRouting) {
    launch(true);
    finishLaunch();
    ASSERT_EQ(shell.phase(), AppPhase::main);

    UserActivity byURL;
    byURL.webpageURL = QUrl("https://wheelwise.larkfen.com/decisions/A");
    // Both a URL and an ID are given, naming different decisions, to show which one wins: had the
    // ID been used, B would still be selected.
    byURL.userInfo.insert("zerezozuID", "B");
    shell.zerezozuApp->continueUserActivity(byURL);
    shell.settle();
    EXPECT_EQ(shell.selectedID(), "A") << "only the URL is routed";
    EXPECT_TRUE(events().empty());

    UserActivity byID;
    byID.userInfo.insert("zerezozuID", "B");
    shell.zerezozuApp->continueUserActivity(byID);
    // Checked without settling first: selecting by ID has to take effect before the call returns.
    EXPECT_EQ(shell.selectedID(), "B");
    EXPECT_EQ(events(), std::vector<std::string>{"siri_launch_useractivity"});

    UserActivity notAString;
    // The key is right but the value is a number, which has to be reported as an unknown type
    // instead of being converted to an ID.
    notAString.userInfo.insert("zerezozuID", 7);
    shell.zerezozuApp->continueUserActivity(notAString);
    EXPECT_EQ(shell.log.linesContaining("Handle user activity with unknown type").size(), 1U);

    UserActivity otherType;
    otherType.activityType = "com.larkfen.zerezozu.open";
    // B is selected at this point, so routing this activity by mistake would show as a change to
    // A.
    otherType.userInfo.insert("zerezozuID", "A");
    shell.zerezozuApp->continueUserActivity(otherType);
    EXPECT_EQ(shell.selectedID(), "B") << "only web-browsing activities reach the chain";
    // This prefix also matches the unknown-type line checked above. Four activities were passed
    // in, and three lines are expected.
    EXPECT_EQ(shell.log.linesContaining("Handle user activity with").size(), 3U);
    EXPECT_EQ(presentedCount(shell), 0U);
}

TEST_F(RoutingTest, InputBeforeTheStoreIsLoadedIsHeldThenRouted) {
    // A cold start from a widget link: the link arrives before the launch task loads the store.
    shell.setOnboardingCompleted(true);
    shell.zerezozuApp->open(QUrl("wheelwise://app/open?source=widget&id=A"));
    shell.zerezozuApp->open(QUrl("https://wheelwise.larkfen.com/decisions/UNKNOWN"));
    // Held input is not logged as opened either; the lines appear when the launch task lets it go.
    EXPECT_EQ(shell.zerezozuApp->heldInputCount(), 2U);
    EXPECT_TRUE(shell.log.linesContaining("Open url:").empty());

    // The store file already holds A when the launch loads it.
    ZerezozuCore::UserData userData;
    userData.setZerezozuList({ShellTestSupport::decision("A")});
    const auto folder = Platform::StorageLocations::documentsFolder();
    // Both calls return a value that is true on failure, hence the negated assertions. The file
    // must be in place before the launch task reads it, and its content is JSON although its name
    // ends in .plist.
    ASSERT_FALSE(Platform::PrivateFiles::createFolders(folder));
    ASSERT_FALSE(Platform::PrivateFiles::replaceAtomically(
        folder / "WheelwiseSession.plist", ZerezozuCore::JsonEncoder().encode(userData)));
    // Created before the launch so that an early signal would be counted too.
    QSignalSpy ready(shell.zerezozuApp.get(), &ZerezozuApp::readyToCapture);
    shell.zerezozuApp->runLaunchTask();
    // Nothing is settled in between: the launch task itself empties the queue, after it has loaded
    // the store.
    EXPECT_EQ(shell.zerezozuApp->heldInputCount(), 0U);
    EXPECT_EQ(shell.log.linesContaining("Open url:").size(), 2U);
    shell.settle();
    finishLaunch();
    EXPECT_EQ(shell.phase(), AppPhase::main);
    EXPECT_EQ(shell.selectedID(), "A") << "the widget link found its decision";
    EXPECT_EQ(presentedCount(shell), 1U) << "the unknown link opens its preview in main";
    shell.settle();
    EXPECT_EQ(ready.count(), 1) << "ready to capture once the launch has left the splash";
}

TEST_F(RoutingTest, OpenedUrlsAreLoggedWithoutQueryOrFragment) {
    launch(true);
    finishLaunch();
    // The secret is in both the query and the fragment, so leaving out just one of them would
    // still fail the loop below.
    shell.zerezozuApp->dispatchOpenURL(QUrl("wheelwise://callback/path?code=SECRET#token=SECRET"));
    shell.zerezozuApp->dispatchOpenURL(QUrl("no-scheme"));
    // Without the colon this also picks up the lines about unknown schemes.
    const auto opened = shell.log.linesContaining("Open url");
    for (const std::string &line : opened) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
    // The loop above would pass on an empty list; this count proves that the URL was logged, with
    // its scheme, host and path.
    EXPECT_EQ(shell.log.linesContaining("[info] [ZerezozuApp] Open url: wheelwise://callback/path")
                  .size(),
              1U);
    EXPECT_EQ(shell.log.linesContaining("[ZerezozuApp] Open url with unknown scheme: nil").size(),
              1U);
}

TEST_F(RoutingTest, WithoutAWindowThePreviewIsRefused) {
    // Takes back the presenter that the fixture's constructor has set.
    shell.container->urlHandler()->setPresenter(nullptr);
    launch(true);
    finishLaunch();
    // The handler is asked directly. True says that it took the URL, although there is nowhere to
    // show the preview; the missing window is reported in the log.
    EXPECT_TRUE(shell.container->urlHandler()->handle(QUrl("file:///tmp/x.wwcs")));
    shell.settle();
    EXPECT_EQ(presentedCount(shell), 0U);
    EXPECT_EQ(shell.log.linesContaining("[AppURLHandler] No current view controller").size(), 1U);
}

TEST_F(RoutingTest, WechatLinksReachTheAppsOwnHandlerWhileTheContainerLives) {
    launch(true);
    finishLaunch();
    EXPECT_TRUE(
        WechatService::shared().openZerezozuURL(QUrl("https://wheelwise.larkfen.com/decisions/A")));
    shell.settle();
    EXPECT_EQ(shell.selectedID(), "A");
    // The order matters: the app goes first, then the store finishes its writes while the
    // container can still be asked for it, and the container goes last. The shared service
    // outlives them all and must then report the link as not handled.
    shell.zerezozuApp.reset();
    shell.container->zerezozuStore()->waitForPendingWrites();
    shell.container.reset();
    EXPECT_FALSE(WechatService::shared().openZerezozuURL(QUrl("https://x.com/decisions/A")));
}

TEST_F(RoutingTest, AColdStartQuickActionOpensItsToolOnceInMain) {
    // The action arrives before the launch task runs, so it has to be kept through the splash
    // phase; no tool is pending until the main phase is reached.
    shell.appDelegate.configurationForConnecting(QString("com.larkfen.shortcut.flipcoin"));
    EXPECT_EQ(shell.log.linesContaining("[AppDelegate] Launch with shortcut (cold start): flipCoin")
                  .size(),
              1U);
    launch(true);
    EXPECT_EQ(shell.container->appState()->pendingTool(), std::nullopt);
    finishLaunch();
    EXPECT_EQ(shell.container->appState()->pendingTool(), ToolType::coin);
    EXPECT_EQ(launchTaskEnds, 1);

    // The main screen presents it and clears the request; a rebuilt root runs the task again.
    shell.container->appState()->setPendingTool(std::nullopt);
    shell.container->appState()->renewRootViewID();
    shell.zerezozuApp->runLaunchTask();
    shell.settle();
    EXPECT_EQ(shell.container->appState()->pendingTool(), std::nullopt) << "consumed once";
    EXPECT_EQ(shell.storefront->requestCount(), 1U) << "no second launch sequence";
}

TEST_F(RoutingTest, OnAFirstStartTheQuickActionWaitsForTheOnboarding) {
    shell.appDelegate.configurationForConnecting(QString("com.larkfen.shortcut.number"));
    launch(false);
    finishLaunch();
    EXPECT_EQ(shell.phase(), AppPhase::onboarding);
    EXPECT_EQ(shell.container->appState()->pendingTool(), std::nullopt);
    shell.container->appState()->completeOnboarding();
    // Completing the onboarding is enough to deliver the tool, with no settling in between.
    EXPECT_EQ(shell.container->appState()->pendingTool(), ToolType::number);
}

TEST_F(RoutingTest, AQuickActionWhileRunningOpensItsToolOnce) {
    launch(true);
    finishLaunch();
    struct Case {
        const char *identifier;
        bool recognised;
        // Empty for an action that is recognised but opens no tool, such as createnew, and for
        // unknown identifiers. These are matched by exact case, so FlipCoin is refused.
        std::optional<ToolType> tool;
    };
    const Case cases[] = {
        {"com.larkfen.shortcut.flipcoin", true, ToolType::coin},
        {"com.larkfen.shortcut.touch", true, ToolType::finger},
        {"com.larkfen.shortcut.number", true, ToolType::number},
        {"com.larkfen.shortcut.createnew", true, std::nullopt},
        {"com.larkfen.shortcut.FlipCoin", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identifier);
        // Cleared before the spy is made, so that the reset is not counted as a tool request.
        shell.container->appState()->setPendingTool(std::nullopt);
        QSignalSpy toolRequests(shell.container->appState(), &AppState::pendingToolChanged);
        // All rows share one log, so a row is judged by how many lines it adds: one if recognised,
        // none otherwise.
        const std::size_t linesBefore =
            shell.log.linesContaining("Handle shortcut from scene delegate").size();
        EXPECT_EQ(SceneDelegate::performActionFor(QString::fromUtf8(c.identifier)), c.recognised);
        shell.settle();
        EXPECT_EQ(shell.container->appState()->pendingTool(), c.tool);
        EXPECT_EQ(toolRequests.count(), c.tool ? 1 : 0);
        EXPECT_EQ(
            shell.log.linesContaining("[ZerezozuApp] Handle shortcut from scene delegate").size(),
            linesBefore + (c.recognised ? 1 : 0));
    }
    // Something other than a quick action on the notification does nothing.
    ShortcutCenter::defaultCenter().postShortcutDidRequest(QVariant(QString("flipCoin")));
    shell.settle();
    // The last row left no tool pending, so a tool here would have come from this notification.
    EXPECT_EQ(shell.container->appState()->pendingTool(), std::nullopt);
}
