/*
 * Drives sign-in, linking, unlinking, account deletion and sign-out through the real interface,
 * with mouse clicks in the app's window and in the consent windows, against a backend process of
 * each test's own. The fixture brings the shell to its main phase, opens the window and hands the
 * login manager to a LoginFlow. A test then sets a request on that flow, and its callbacks write
 * to a counter and a list that the test reads. Outcomes arrive through the event loop, so most
 * steps wait for a condition before they check or tap again. Appearance, system version,
 * translations and the region provider are process-wide and are put back after each test.
 */
#include "Platform/Appearance/ColorScheme.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/ProviderApps/ProviderApp.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/App/AppDelegate.h"
#include "Zerezozu/Interface/App/AppPhase.h"
#include "Zerezozu/Interface/App/AppState.h"
#include "Zerezozu/Interface/App/ZerezozuApp.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Account/AccountViewModel.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/Login/LoginFlow.h"
#include "Zerezozu/Interface/UI/Login/LoginViewModel.h"
#include "Zerezozu/Interface/UI/Login/ProviderAppWindows.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "tests/Backend/LocalBackend.h"
#include "tests/Support/AppWindow.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Scheme = Platform::Appearance::ColorScheme;

// One run of the fixture. The name ends up in the capture names and, with its dashes replaced, in
// the test names, so it must be unique within a suite.
struct Case {
    const char *name;
    Scheme scheme;
    Region region;
};

// Looks under the content item of the window it is given, because a consent window is not part of
// the tree that the app window's own lookup covers.
QQuickItem *findIn(QQuickWindow *window, const QString &name) {
    return shownInTree(window->contentItem(), name);
}

// A tap on an item of any window: the consent windows are windows of their own.
void tapIn(QQuickWindow *window, QQuickItem *item) {
    ASSERT_NE(item, nullptr);
    // The click goes to the window, so the item's centre is mapped from its own coordinates to the
    // scene first: for an item 100 by 40 the point (50, 20) is mapped.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

// The app's window over a wheelwise-backend of its own, in `region`'s edition, with the
// providers' apps as the app's own windows.
class LoginScreens : public ::testing::TestWithParam<Case> {
protected:
    // A failed assertion here skips the test body but TearDown still runs, so TearDown has to cope
    // with a window that was never made.
    void SetUp() override {
        Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{26, 0, 0});
        Look::shared().setColorSchemeOverride(GetParam().scheme);
        Translations::install(QLocale(QLocale::English));
        shell.make();
        shell.setOnboardingCompleted(true);
        shell.zerezozuApp->runLaunchTask();
        shell.settle();
        // The storefront answers USA in the cn cases too; a case's region comes in through the
        // backend's argument and the region chosen on the login screen.
        shell.storefront->answer(std::string("USA"));
        shell.settle();
        ASSERT_EQ(shell.phase(), AppPhase::main);
        container = shell.container.get();
        // What the live container binds: the region of the signed-in account.
        RegionResolver::shared().accountRegionProvider =
            container->loginManager()->regionProvider();
        window = std::make_unique<AppWindow>();
        ASSERT_TRUE(window->window);
        ASSERT_TRUE(window->waitUntilShown(QStringLiteral("mainScreen")));
        // The flow is built together with the fixture, before there is a container, so it gets its
        // manager only now and must not be given a request earlier.
        flow.setLoginManager(container->loginManager());
    }
    void TearDown() override {
        // A test that failed halfway may leave a consent window open. The next approveConsent
        // takes the first open window, so a leftover would receive its click.
        for (QQuickWindow *other : ProviderAppWindows::openWindows()) {
            other->close();
        }
        // The window goes while the shell and its container, which are members, still exist. The
        // shared region provider is cleared next, so that it does not outlast the login manager it
        // came from.
        window.reset();
        RegionResolver::shared().accountRegionProvider = nullptr;
        Translations::remove();
        Look::shared().setColorSchemeOverride(std::nullopt);
        Platform::PlatformInfo::setSystemVersion(std::nullopt);
    }

    LoginManager &manager() const { return *container->loginManager(); }
    // Joins screen and case so that runs do not share a capture name: "login-cn" in the case
    // "dark-global" gives "login-cn-dark-global".
    QString shot(const char *screen) const {
        return QStringLiteral("%1-%2").arg(QLatin1String(screen), QLatin1String(GetParam().name));
    }
    QQuickItem *waitFor(const QString &name) const {
        QQuickItem *found = nullptr;
        // The result of the wait is dropped because found keeps the last lookup; it is null when
        // the item was not there, and the callers assert on that.
        static_cast<void>(eventually(
            [&] { return (found = window->find(name)) != nullptr && found->isVisible(); }));
        return found;
    }
    // Approves in the consent window that comes up, as `account`.
    void approveConsent(const QString &choice = QStringLiteral("consentApproveButton")) {
        // Waits for a window to open, clicks the choice and waits until none is open, so a
        // following call cannot pick up the same window. Any button that closes the window will do
        // as the choice, cancel and deny included. A failed assertion leaves only this helper, not
        // the test that called it.
        ASSERT_TRUE(eventually([] { return !ProviderAppWindows::openWindows().isEmpty(); }));
        QQuickWindow *consent = ProviderAppWindows::openWindows().constFirst();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(consent));
        tapIn(consent, findIn(consent, choice));
        ASSERT_TRUE(eventually([] { return ProviderAppWindows::openWindows().isEmpty(); }));
    }
    // Shows the login sheet for a new request.
    void requestLogin() {
        // The fresh id makes this a new request to the flow. The counter and the list are not
        // reset between requests, so a test that calls this twice has to expect running totals.
        flow.setItem(LoginRequest{
            .id = QUuid::createUuid(),
            .onLoggedIn = [this] { ++loggedIn; },
            .onInterruption =
                [this](LoginInterruption interruption) { interruptions.push_back(interruption); }});
        ASSERT_NE(waitFor(QStringLiteral("loginView")), nullptr);
        window->waitUntilStill();
    }
    LoginViewModel *loginViewModel() const {
        QQuickItem *view = window->find(QStringLiteral("loginView"));
        return view ? view->property("viewModel").value<LoginViewModel *>() : nullptr;
    }
    // The account screen on a navigation stack of its own, as the settings screen pushes it.
    void showAccount() {
        // The host is given a plain pointer to the component, so a member holds it beyond the end
        // of this function.
        accountComponent = std::make_unique<QQmlComponent>(&window->engine);
        accountComponent->setData(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            import Zerezozu
            StackView {
                id: stack
                objectName: "accountStack"
                property LoginManager loginManager
                property AppState appState
                initialItem: AccountView { loginManager: stack.loginManager; appState: stack.appState }
            })",
                                  QUrl());
        ASSERT_TRUE(accountComponent->isReady()) << accountComponent->errorString().toStdString();
        // The keys must match the properties declared on the StackView above, which passes them on
        // to AccountView through its bindings.
        window->host->presentComponent(
            accountComponent.get(),
            {{QStringLiteral("loginManager"), QVariant::fromValue(container->loginManager())},
             {QStringLiteral("appState"), QVariant::fromValue(container->appState())}});
        ASSERT_NE(waitFor(QStringLiteral("accountView")), nullptr);
        window->waitUntilStill();
    }
    // Reads the label from the view model's rows, not from the drawn item. The account screen must
    // be showing; a type without a row gives an empty string.
    QString rowLabel(const QString &type) const {
        QQuickItem *view = window->find(QStringLiteral("accountView"));
        for (const QVariant &row :
             view->property("viewModel").value<AccountViewModel *>()->rows()) {
            if (row.toMap().value("type") == type) {
                return row.toMap().value("label").toString();
            }
        }
        return {};
    }

    // Declaration order matters from here on: the backend must be up before its URL and secret
    // file can be put in the environment, and both variables are set before the shell is
    // constructed. Destruction runs the other way round.
    LocalBackend backend{{"--region", std::string(rawValue(GetParam().region))}};
    ScopedEnvironment backendURL{"WHEELWISE_BACKEND_URL", backend.baseURL()};
    ScopedEnvironment identitySecret{"WHEELWISE_IDENTITY_SECRET_FILE",
                                     backend.identitySecretFile().string()};
    LogCapture log;
    ShellTestSupport::Shell shell;
    // Borrowed from the shell, which owns it; valid from SetUp on for as long as the shell lives.
    AppContainer *container = nullptr;
    std::unique_ptr<AppWindow> window;
    std::unique_ptr<QQmlComponent> accountComponent;
    LoginFlow flow;
    int loggedIn = 0;
    std::vector<LoginInterruption> interruptions;
};

} // namespace

TEST_P(LoginScreens, SignInLinkRefuseTheLastUnlinkAndDeleteTheAccount) {
    const bool cn = GetParam().region == Region::cn;
    requestLogin();
    LoginViewModel *login = loginViewModel();
    ASSERT_NE(login, nullptr);
    // Both regions are shown for the captures whatever the case is. The terms link is checked
    // while cn is still selected, and the case's own region is restored before signing in.
    login->setSelectedRegion(Region::global);
    window->capture(shot("login-global"));
    login->setSelectedRegion(Region::cn);
    window->capture(shot("login-cn"));
    EXPECT_TRUE(login->termsURL().toString().endsWith(".cn/terms"));
    login->setSelectedRegion(GetParam().region);
    // The buttons of the other region go at the next turn of the event loop.
    QuickScene::settle();
    window->waitUntilStill();
    // Still one line after three changes of region: the log counts showings of the sheet, not
    // updates of it.
    EXPECT_EQ(log.linesContaining("[info] [LoginFlow] show_login_ui").size(), 1U);

    // The first tap asks for the agreement; agreeing goes on with the sign-in.
    const QString first = cn ? QStringLiteral("wechat") : QStringLiteral("google");
    window->tap(waitFor("loginButton_" + first));
    ASSERT_TRUE(eventually([&] { return window->topAlert() != nullptr; }));
    // The agreement was not set beforehand, so this button has to do two things: set it, and carry
    // on to the consent window without a second tap.
    window->chooseInAlert(AlertAction::Style::Default);
    EXPECT_TRUE(login->agreed());
    approveConsent();
    ASSERT_TRUE(eventually([&] { return loggedIn == 1; }, 10000)) << "signed in, the sheet went";
    EXPECT_TRUE(manager().isSignedIn());
    EXPECT_EQ(manager().currentUser()->region, GetParam().region);
    EXPECT_TRUE(interruptions.empty());

    showAccount();
    EXPECT_EQ(rowLabel(first), ProviderAppWindows::defaultAccountName());
    const QString second = QStringLiteral("apple");
    EXPECT_EQ(rowLabel(second), qtTrId("account_connect"));
    window->capture(shot(cn ? "account-cn" : "account-global"));

    // Changing one's mind in the provider's window is no error: no alert, the row as it was,
    // ready for another tap.
    for (const char *choice : {"consentCancelButton", "consentDenyButton"}) {
        window->tap(waitFor("authCellButton_" + second));
        approveConsent(QString::fromLatin1(choice));
        QObject *controller =
            waitFor("authCellButton_" + second)->property("controller").value<QObject *>();
        ASSERT_NE(controller, nullptr);
        // The controller being ready again marks the end of the attempt. Checked any earlier, the
        // absence of an error could merely mean that the result had not come in yet.
        ASSERT_TRUE(eventually([&] { return controller->property("ready").toBool(); })) << choice;
        window->waitUntilStill();
        EXPECT_FALSE(controller->property("hasErrorAlert").toBool()) << choice;
        EXPECT_EQ(window->topAlert(), nullptr) << choice;
        EXPECT_EQ(rowLabel(second), qtTrId("account_connect")) << choice;
    }

    // Link a second method, then unlink it; the last one stays.
    window->tap(waitFor("authCellButton_" + second));
    approveConsent();
    ASSERT_TRUE(eventually([&] { return manager().currentUser()->authList.size() == 2; }, 10000));
    // The account and the row are waited for separately. The next tap is meant as an unlink, so
    // the row must have stopped offering to connect.
    ASSERT_TRUE(eventually([&] { return rowLabel(second) != qtTrId("account_connect"); }));
    window->tap(waitFor("authCellButton_" + second));
    ASSERT_TRUE(eventually([&] { return window->topAlert() != nullptr; }));
    window->chooseInAlert(AlertAction::Style::Destructive);
    ASSERT_TRUE(eventually([&] { return manager().currentUser()->authList.size() == 1; }, 10000));
    window->waitUntilStill();
    window->tap(waitFor("authCellButton_" + first));
    ASSERT_TRUE(eventually([&] { return window->topAlert() != nullptr; }));
    window->chooseInAlert(AlertAction::Style::Destructive);
    // Waits for the message and not just for an alert, since the confirmation answered a moment
    // ago may still be on top. The count of methods goes 1, 2, 1 and has to stay at 1 after this
    // refusal.
    ASSERT_TRUE(eventually(
        [&] {
            AlertController *alert = window->topAlert();
            return alert != nullptr && alert->message() == qtTrId("error_auth_cannot_unbound_last");
        },
        10000));
    window->chooseInAlert(AlertAction::Style::Cancel);
    EXPECT_EQ(manager().currentUser()->authList.size(), 1U);

    // Delete: the backend first, then here; the interface starts again from its root.
    window->tap(waitFor("accountDeleteButton"));
    ASSERT_NE(waitFor("deleteAccountView"), nullptr);
    window->waitUntilStill();
    window->capture(shot(cn ? "delete-cn" : "delete-global"));
    // Taken before the deletion, as the check below needs the old id to show that the root was
    // replaced.
    const QUuid rootBefore = container->appState()->rootViewID();
    window->tap(waitFor("deleteAccountButton"));
    ASSERT_TRUE(eventually([&] { return window->topAlert() != nullptr; }));
    window->chooseInAlert(AlertAction::Style::Destructive);
    ASSERT_TRUE(eventually([&] { return !manager().isSignedIn(); }, 10000));
    // Neither this nor the file check waits, so the new root and the removal of the user file must
    // be in place by the time the manager reports nobody signed in.
    EXPECT_NE(container->appState()->rootViewID(), rootBefore);
    EXPECT_FALSE(std::filesystem::exists(manager().userFile()));
}

INSTANTIATE_TEST_SUITE_P(Appearances, LoginScreens,
                         ::testing::Values(Case{"light-global", Scheme::light, Region::global},
                                           Case{"dark-global", Scheme::dark, Region::global},
                                           Case{"light-cn", Scheme::light, Region::cn},
                                           Case{"dark-cn", Scheme::dark, Region::cn}),
                         [](const auto &parameter) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "light-cn" becomes "light_cn".
                             std::string name = parameter.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

using LoginFlowScreen = LoginScreens;

// Runs one flow through its outcomes in a fixed order, and the totals build on each other: the
// interruptions are busy and then cancelled, and the log-in count goes from 0 to 1 to 2.
TEST_P(LoginFlowScreen, ClosingCancelsASecondRequestIsBusyAndASignedInUserGoesOnAtOnce) {
    requestLogin();
    const std::optional<LoginRequest> active = flow.item();
    ASSERT_TRUE(active);
    // The same id as the request on show, so it does not count as a second one.
    flow.setItem(active);
    EXPECT_TRUE(interruptions.empty()) << "the active request again changes nothing";
    // A different id while the first sheet is up: the new request hears busy at once and the item
    // is emptied, yet the first sheet stays, as the tap on its close button below shows.
    flow.setItem(LoginRequest{.id = QUuid::createUuid(),
                              .onInterruption = [this](LoginInterruption interruption) {
                                  interruptions.push_back(interruption);
                              }});
    EXPECT_EQ(interruptions, std::vector<LoginInterruption>{LoginInterruption::busy});
    EXPECT_FALSE(flow.item()) << "the refused request is let go";

    // The close button: nobody signed in.
    window->tap(waitFor("loginCloseButton"));
    // The second entry comes from the first request, whose sheet is being closed; the first entry
    // was the refused one.
    ASSERT_TRUE(eventually([&] { return interruptions.size() == 2; }));
    EXPECT_EQ(interruptions.back(), LoginInterruption::cancelled);
    EXPECT_FALSE(flow.isPresenting());

    // A cancelled consent leaves the screen open and usable; the sign-in in the other order.
    requestLogin();
    // Two sheets were shown in this test, so neither the repeated nor the refused request added a
    // line.
    EXPECT_EQ(log.linesContaining("show_login_ui").size(), 2U) << "once per showing";
    LoginViewModel *login = loginViewModel();
    // Agreeing beforehand leaves out the alert, so the tap leads straight to the consent window.
    login->setAgreed(true);
    window->tap(waitFor("loginButton_apple"));
    approveConsent(QStringLiteral("consentCancelButton"));
    // The second tap has to wait until the cancelled attempt is over and the model has stopped
    // loading.
    ASSERT_TRUE(eventually([&] { return !login->isLoading(); }));
    EXPECT_NE(window->find("loginView"), nullptr);
    window->tap(waitFor("loginButton_apple"));
    approveConsent();
    ASSERT_TRUE(eventually([&] { return loggedIn == 1; }, 10000));

    flow.setItem(LoginRequest{.id = QUuid::createUuid(), .onLoggedIn = [this] { ++loggedIn; }});
    // Checked without a wait: the callback has to run inside setItem itself.
    EXPECT_EQ(loggedIn, 2) << "signed in already: at once, no sheet";
    EXPECT_FALSE(flow.isPresenting());

    showAccount();
    window->tap(waitFor("accountSignOutButton"));
    ASSERT_TRUE(eventually([&] { return window->topAlert() != nullptr; }));
    window->chooseInAlert(AlertAction::Style::Destructive);
    ASSERT_TRUE(eventually([&] { return !manager().isSignedIn(); }, 10000));
}

// The alias gives this test a suite name of its own, so it runs for one case and not for the four
// above. The fixed name works only while there is a single value, because test names must be
// unique.
INSTANTIATE_TEST_SUITE_P(Global, LoginFlowScreen,
                         ::testing::Values(Case{"light-global", Scheme::light, Region::global}),
                         [](const auto &) { return std::string("light_global"); });
