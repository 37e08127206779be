#include "Zerezozu/Interface/App/ZerezozuApp.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/ProviderApps/ProviderApp.h"
#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Domain/Services/Login/AlipayService.h"
#include "Zerezozu/Domain/Services/Login/GoogleSignIn.h"
#include "Zerezozu/Domain/Services/Login/QQService.h"
#include "Zerezozu/Domain/Services/Login/WechatService.h"
#include "Zerezozu/Domain/Store/SyncManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/App/AppDelegate.h"
#include "Zerezozu/Interface/App/AppState.h"
#include "Zerezozu/Interface/App/AppURLHandler.h"
#include "Zerezozu/Interface/App/ShortcutCenter.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <QGuiApplication>
#include <QPointer>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

constexpr std::string_view zerezozuAppLog = "Zerezozu/ZerezozuApp";

// What the log may show of an opened URL: sign-in callbacks carry their codes in the query or
// the fragment, and a link may carry a password.
QString loggable(const QUrl &url) {
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo |
                        QUrl::FullyEncoded);
}

} // namespace

ZerezozuApp::ZerezozuApp(AppContainer &appContainer, AppDelegate &appDelegate,
                         ZerezozuCore::Scheduler *scheduler, QObject *parent)
    : QObject(parent)
    , m_appContainer(appContainer)
    , m_appDelegate(appDelegate)
    , m_scheduler(scheduler) {
    connect(&ShortcutCenter::defaultCenter(), &ShortcutCenter::shortcutDidRequest, this,
            [this](const QVariant &object) {
                if (object.metaType() != QMetaType::fromType<ShortcutType>()) {
                    return;
                }
                const ShortcutType shortcut = object.value<ShortcutType>();
                const QPointer<ZerezozuApp> self = this;
                this->scheduler().schedule(std::chrono::nanoseconds::zero(), [self, shortcut] {
                    if (self) {
                        self->handleShortcut(shortcut);
                    }
                });
            });
    connect(appContainer.appState(), &AppState::appPhaseChanged, this,
            &ZerezozuApp::checkReadyToCapture);

    // Another app (a sign-in provider's) opens this one with a URL, as the system would.
    class Opener final : public Platform::ProviderApps::AppOpener {
    public:
        explicit Opener(ZerezozuApp *app)
            : m_app(app) {}
        void open(const QUrl &url) override {
            if (ZerezozuApp *app = m_app.data()) {
                app->open(url);
            }
        }

    private:
        QPointer<ZerezozuApp> m_app;
    };
    m_appOpener = std::make_unique<Platform::ProviderApps::AppOpener::Slot::Installation>(
        std::make_shared<Opener>(this));
}

ZerezozuApp::~ZerezozuApp() = default;

std::vector<URLHandler *> ZerezozuApp::urlHandlers() const {
    return {&WechatService::shared(), &QQService::shared(), &AlipayService::shared(),
            &GoogleSignIn::shared(), m_appContainer.urlHandler()};
}

bool ZerezozuApp::storeIsLoaded() const {
    return m_appContainer.didSetup();
}

void ZerezozuApp::open(const QUrl &url) {
    if (!storeIsLoaded()) {
        m_heldInput.emplace_back(url);
        return;
    }
    dispatchOpenURL(url);
}

void ZerezozuApp::continueUserActivity(const UserActivity &userActivity) {
    if (userActivity.activityType != UserActivity::browsingWebType) {
        return;
    }
    if (!storeIsLoaded()) {
        m_heldInput.emplace_back(userActivity);
        return;
    }
    dispatchUserActivity(userActivity);
}

void ZerezozuApp::dispatchOpenURL(const QUrl &url) {
    Log::info("Open url: " + loggable(url), zerezozuAppLog);
    for (URLHandler *handler : urlHandlers()) {
        if (handler && handler->handle(url)) {
            Log::info("Open url with " + handler->description(), zerezozuAppLog);
            return;
        }
    }
    Log::info("Open url with unknown scheme: " +
                  (url.scheme().isEmpty() ? QStringLiteral("nil") : url.scheme()),
              zerezozuAppLog);
}

void ZerezozuApp::dispatchUserActivity(const UserActivity &userActivity) {
    for (URLHandler *handler : urlHandlers()) {
        if (handler && handler->handle(userActivity)) {
            Log::info("Handle user activity with " + handler->description(), zerezozuAppLog);
            return;
        }
    }
    Log::info("Handle user activity with unknown type", zerezozuAppLog);
}

void ZerezozuApp::handleShortcut(ShortcutType shortcut, std::function<void()> completion) {
    const QPointer<AppState> appState = m_appContainer.appState();
    if (!appState) {
        return;
    }
    appState->waitUntilMain([appState, shortcut, completion = std::move(completion)] {
        if (appState) {
            appState->openTool(toolType(shortcut));
        }
        if (completion) {
            completion();
        }
    });
}

void ZerezozuApp::sceneDidBecomeActive(std::function<void()> completion) {
    BackupManager *const backupManager = m_appContainer.backupManager();
    SyncManager *const syncManager = &m_appContainer.syncManager();
    const auto afterBackup = [syncManager, completion = std::move(completion)] {
        if (Platform::PlatformInfo::isAtLeast(17)) {
            syncManager->sync();
        }
        if (completion) {
            completion();
        }
    };
    if (!backupManager) {
        afterBackup();
        return;
    }
    backupManager->performAutomaticBackupIfNeeded(m_appContainer.zerezozuStore(), afterBackup);
}

void ZerezozuApp::observeApplicationState() {
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application) {
        return;
    }
    connect(application, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive) {
                    return;
                }
                const QPointer<ZerezozuApp> self = this;
                scheduler().schedule(std::chrono::nanoseconds::zero(), [self] {
                    if (self) {
                        self->sceneDidBecomeActive();
                    }
                });
            });
}

void ZerezozuApp::runLaunchTask(std::function<void()> completion) {
    m_appContainer.setup();
    routeHeldInput();
    m_launchTaskRan = true;
    checkReadyToCapture();

    const QPointer<ZerezozuApp> self = this;
    m_appContainer.appState()->start([self, completion = std::move(completion)]() mutable {
        ZerezozuApp *app = self.data();
        if (app == nullptr) {
            return;
        }
        app->tellOfUnreadableStoreFile();
        const std::optional<ShortcutType> pending = app->m_appDelegate.takePendingShortcut();
        if (!pending) {
            if (completion) {
                completion();
            }
            return;
        }
        app->handleShortcut(*pending, std::move(completion));
    });
}

void ZerezozuApp::routeHeldInput() {
    std::vector<Input> held;
    held.swap(m_heldInput);
    for (const Input &input : held) {
        route(input);
    }
}

void ZerezozuApp::route(const Input &input) {
    if (const QUrl *url = std::get_if<QUrl>(&input)) {
        dispatchOpenURL(*url);
    } else {
        dispatchUserActivity(std::get<UserActivity>(input));
    }
}

void ZerezozuApp::checkReadyToCapture() {
    if (m_readyScheduled || !m_launchTaskRan ||
        m_appContainer.appState()->appPhase() == AppPhase::splash) {
        return;
    }
    m_readyScheduled = true;
    const QPointer<ZerezozuApp> self = this;
    scheduler().schedule(std::chrono::nanoseconds::zero(), [self] {
        ZerezozuApp *app = self.data();
        if (app == nullptr) {
            return;
        }
        app->m_readyToCapture = true;
        emit app->readyToCapture();
    });
}

void ZerezozuApp::tellOfUnreadableStoreFile() {
    const std::optional<ZerezozuStore::UnreadableFile> &file =
        m_appContainer.zerezozuStore()->unreadableFile();
    if (m_toldOfUnreadableStoreFile || !file) {
        return;
    }
    m_toldOfUnreadableStoreFile = true;
    const auto text = [](const std::filesystem::path &path) {
        return QString::fromStdString(path.string());
    };
    //% "Your decisions could not be read"
    const QString title = qtTrId("store_unreadable_title");
    const QString message =
        file->setAsideAs
            //% "The list starts empty. The file that holds your decisions is kept unchanged: before
            // anything new is saved, it is renamed to\n%1"
            ? qtTrId("store_unreadable_message").arg(text(*file->setAsideAs))
            //% "The list starts empty. The file that holds your decisions is too large to read, and
            // is left unchanged at\n%1"
            : qtTrId("store_too_large_message").arg(text(file->path));
    auto alert = std::make_unique<AlertController>(title, message);
    //% "OK"
    alert->addAction({qtTrId("common_ok"), AlertAction::Style::Default, {}});
    UIHelper::present(std::move(alert));
}

ZerezozuCore::Scheduler &ZerezozuApp::scheduler() const {
    return m_scheduler ? *m_scheduler : ZerezozuCore::mainScheduler();
}
