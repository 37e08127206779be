#pragma once

#include "Platform/ProviderApps/ProviderApp.h"
#include "Zerezozu/Domain/Services/UserActivity.h"
#include "Zerezozu/Interface/App/ShortcutType.h"
#include "ZerezozuCore/Scheduler.h"

#include <QObject>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class AppContainer;
class AppDelegate;
class URLHandler;

// The app as the window sees it: routes opened URLs and continued user activities along the
// handler chain, handles quick actions once the main phase is reached, runs the launch task and
// the work of each activation. Main thread.
//
// Input that arrives before the launch task has loaded the store (a URL on the command line, one
// handed over by a second start) is held and routed once the store is loaded, so that a widget
// link of a cold start finds its decision.
class ZerezozuApp final : public QObject {
    Q_OBJECT

public:
    // One piece of outside input.
    using Input = std::variant<QUrl, UserActivity>;

    ZerezozuApp(AppContainer &appContainer, AppDelegate &appDelegate,
                ZerezozuCore::Scheduler *scheduler = nullptr, QObject *parent = nullptr);
    ~ZerezozuApp() override;

    // WeChat, QQ, Alipay, Google sign-in, then the app's own handler; made anew each time.
    std::vector<URLHandler *> urlHandlers() const;

    // Outside input: routed now, or once the store is loaded.
    void open(const QUrl &url);
    // Only web-browsing activities reach the chain; others are dropped.
    void continueUserActivity(const UserActivity &userActivity);

    // Hands an opened URL to the chain.
    void dispatchOpenURL(const QUrl &url);
    // Hands a web-browsing activity to the chain.
    void dispatchUserActivity(const UserActivity &userActivity);

    // Opens the quick action's tool once the main phase is reached; `completion` runs then.
    void handleShortcut(ShortcutType shortcut, std::function<void()> completion = {});

    // The work of each activation: an automatic backup when one is due, then (systems 17 and
    // later) one sync pass. `completion` runs when both have been started and the backup ended.
    void sceneDidBecomeActive(std::function<void()> completion = {});
    // Follows the application's state: each change to active runs sceneDidBecomeActive().
    void observeApplicationState();

    // The launch task: the container's one-time set-up, the held input, the launch sequence and
    // a quick action that cold-started the app. A second run changes nothing. Once the main
    // screens show, a store file that could not be read is told of, once, in an alert that
    // says where the file was kept.
    void runLaunchTask(std::function<void()> completion = {});

    bool isReadyToCapture() const { return m_readyToCapture; }
    std::size_t heldInputCount() const { return m_heldInput.size(); }

signals:
    // Once per process: the launch has left the splash phase and held input was routed.
    // `--screenshot` captures the first frame after the window's launch transition then.
    void readyToCapture();

private:
    bool storeIsLoaded() const;
    void routeHeldInput();
    void route(const Input &input);
    void checkReadyToCapture();
    void tellOfUnreadableStoreFile();
    ZerezozuCore::Scheduler &scheduler() const;

    AppContainer &m_appContainer;
    AppDelegate &m_appDelegate;
    ZerezozuCore::Scheduler *m_scheduler;
    std::vector<Input> m_heldInput;
    bool m_launchTaskRan = false;
    bool m_readyScheduled = false;
    bool m_readyToCapture = false;
    bool m_toldOfUnreadableStoreFile = false;
    // While the app lives, other apps open it through open().
    std::unique_ptr<Platform::ProviderApps::AppOpener::Slot::Installation> m_appOpener;
};
