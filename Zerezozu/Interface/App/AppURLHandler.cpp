#include "Zerezozu/Interface/App/AppURLHandler.h"

#include "Platform/Analytics/Analytics.h"
#include "Zerezozu/Domain/Extensions/URL+Utils.h"
#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/URL+Zerezozu.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/App/AppState.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/View+HostingBridge.h"
#include "ZerezozuCore/Scheduler.h"

#include <QStringList>
#include <chrono>
#include <exception>

namespace {

constexpr std::string_view appURLHandlerLog = "Zerezozu/AppURLHandler";

QStringList pathComponents(const QUrl &url) {
    return url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The part of the last path component after its last dot; empty without one.
QString pathExtension(const QUrl &url) {
    const QStringList components = pathComponents(url);
    if (components.isEmpty()) {
        return {};
    }
    const QString &last = components.last();
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? last.mid(dot + 1) : QString();
}

QString schemeOrNil(const QUrl &url) {
    return url.scheme().isEmpty() ? QStringLiteral("nil") : url.scheme();
}

void dispatchMakeKey(ZerezozuStore *store, const std::string &id) {
    if (!store) {
        return;
    }
    try {
        store->dispatch(ZerezozuStoreAction::makeKeyZerezozu(id));
    } catch (const std::exception &) {
        // Selecting changes no rank; there is nothing the caller could do about a failure.
    }
}

} // namespace

AppURLHandler::AppURLHandler(ZerezozuStore *zerezozuStore, BackupManager *backupManager,
                             LoginManager *loginManager, PreferenceStore *preferenceStore,
                             AppState *appState, QObject *parent)
    : QObject(parent)
    , m_zerezozuStore(zerezozuStore)
    , m_backupManager(backupManager)
    , m_loginManager(loginManager)
    , m_preferenceStore(preferenceStore)
    , m_appState(appState) {}

QString AppURLHandler::description() const {
    return QStringLiteral("AppURLHandler");
}

bool AppURLHandler::isArchive(const QUrl &url) {
    // Only a file of this machine: an archive is read from disk, never fetched from elsewhere.
    return url.isLocalFile() && pathExtension(url) == QLatin1String("wwud");
}

bool AppURLHandler::handle(const QUrl &url) {
    if (URL::queryValue(url, QStringLiteral("source")) == QStringLiteral("widget")) {
        const std::optional<QString> id = URL::queryValue(url, QStringLiteral("id"));
        if (id && !id->isEmpty()) {
            Platform::Analytics::logEvent("zerezozu_open_from_widget");
            dispatchMakeKey(m_zerezozuStore, id->toStdString());
        }
        return true;
    }

    if (URL::isZerezozuFile(url) || URL::isZerezozuLink(url) || isArchive(url)) {
        const QPointer<AppURLHandler> self = this;
        ++m_waitingCount;
        // Each callback reads the guarded pointer once: the handler is either there for all of
        // the callback (the main thread runs it to the end) or not at all.
        const auto present = [self, url] {
            AppURLHandler *handler = self.data();
            if (handler == nullptr) {
                return;
            }
            --handler->m_waitingCount;
            if (!handler->selectExistingZerezozu(url)) {
                handler->showPreview(url);
            }
        };
        // On a task of its own: the chain has its answer before anything is shown.
        ZerezozuCore::mainScheduler().schedule(std::chrono::nanoseconds::zero(), [self, present] {
            AppURLHandler *handler = self.data();
            AppState *appState = handler != nullptr ? handler->m_appState.data() : nullptr;
            if (appState != nullptr) {
                appState->waitUntilMain(present);
            } else {
                present();
            }
        });
        return true;
    }

    Log::error("Open url with unknown scheme: " + schemeOrNil(url), nullptr, appURLHandlerLog);
    return false;
}

bool AppURLHandler::handle(const UserActivity &userActivity) {
    if (userActivity.webpageURL) {
        return handle(*userActivity.webpageURL);
    }
    const QVariant id = userActivity.userInfo.value(QStringLiteral("zerezozuID"));
    if (id.metaType() == QMetaType::fromType<QString>()) {
        Platform::Analytics::logEvent("siri_launch_useractivity");
        dispatchMakeKey(m_zerezozuStore, id.toString().toStdString());
        return true;
    }
    return false;
}

std::optional<std::string> AppURLHandler::zerezozuID(const QUrl &url) {
    if (url.scheme() == QLatin1String("file")) {
        return std::nullopt;
    }
    if (!URL::isZerezozuFile(url) && !URL::isZerezozuLink(url)) {
        return std::nullopt;
    }
    const QStringList components = pathComponents(url);
    if (!components.contains(QStringLiteral("decisions"))) {
        return std::nullopt;
    }
    const QString last = components.last();
    if (last.isEmpty() || last == QLatin1String("decisions")) {
        return std::nullopt;
    }
    return last.toStdString();
}

bool AppURLHandler::selectExistingZerezozu(const QUrl &url) {
    const std::optional<std::string> id = zerezozuID(url);
    if (!id || !m_zerezozuStore || !m_zerezozuStore->userData().zerezozu(*id)) {
        return false;
    }
    dispatchMakeKey(m_zerezozuStore, *id);
    return true;
}

void AppURLHandler::showPreview(const QUrl &url) {
    // Modally, over whatever is on top of the window.
    auto *host = qobject_cast<PresentationHost *>(m_presenter.data());
    PresentedScreen *const top = host ? host->presenterForNewScreen() : nullptr;
    if (!top) {
        Log::error("No current view controller", nullptr, appURLHandlerLog);
        return;
    }
    // An alert on screen (a failed preview's, say) is answered first. A screen presented now
    // would slide in under it and count as the alert's presenter: closing itself would close
    // the alert instead and leave an empty sheet behind.
    for (PresentedScreen *shown : host->presentedScreens()) {
        if (shown->isAlert() && shown->phase() != PresentedScreen::Phase::Hidden) {
            const QPointer<AppURLHandler> self = this;
            connect(
                shown, &PresentedScreen::didDisappear, this,
                [self, url] {
                    if (self) {
                        self->showPreview(url);
                    }
                },
                Qt::SingleShotConnection);
            return;
        }
    }
    QUrl screen;
    if (URL::isZerezozuFile(url) || URL::isZerezozuLink(url)) {
        screen = zerezozuPreviewScreen;
    } else if (isArchive(url)) {
        screen = backupDetailScreen;
    } else {
        Log::error(
            "Show preview for unknown URL: " +
                url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo),
            nullptr, appURLHandlerLog);
        return;
    }
    // Handed over without its type, so the screen is an "AnyView" in the log.
    top->present(HostingBridge::makeNavigationController(HostingBridge::AnyView{screen},
                                                         {{QStringLiteral("url"), url}}),
                 true);
}

void AppURLHandler::setPresenter(QObject *presenter) {
    if (m_presenter == presenter) {
        return;
    }
    m_presenter = presenter;
    emit presenterChanged();
}
