/*
 * Opens QML windows that stand in for provider apps and turns what the user chose in them into
 * typed answers. Each window gets a token, under which show stores the window and a callback; the
 * window reports back through answer with that token, which removes the entry, closes the window
 * and runs the callback. The present methods differ in the QML file, the properties and how they
 * translate the choice string. If no window can be made, the consent and share card requests are
 * answered immediately.
 */
#include "Zerezozu/Interface/UI/Login/ProviderAppWindows.h"

#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantMap>

using namespace Platform::ProviderApps;

namespace {
// Name of the dynamic property that show sets and openWindows looks for, which tells these windows
// apart from the app's other top-level windows.
const char *const windowMarker = "wheelwiseProviderAppWindow";
} // namespace

std::shared_ptr<ProviderAppWindows> ProviderAppWindows::live() {
    return std::make_shared<ProviderAppWindows>();
}

QString ProviderAppWindows::displayName(Provider provider) {
    switch (provider) {
    case Provider::wechat:
        return QStringLiteral("WeChat");
    case Provider::alipay:
        return QStringLiteral("Alipay");
    case Provider::qq:
        return QStringLiteral("QQ");
    case Provider::apple:
        return QStringLiteral("Apple");
    case Provider::google:
        return QStringLiteral("Google");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

QString ProviderAppWindows::defaultAccountName() {
    QString name = qEnvironmentVariable("USER");
    // An unset USER variable and "root" both give the general name, so the consent window does not
    // start with an empty account.
    if (name.isEmpty() || name == QLatin1String("root")) {
        name = QStringLiteral("Wheelwise User");
    }
    return name;
}

// The visibility test leaves out windows that were answered and hidden but are still waiting for
// their deferred deletion.
QList<QQuickWindow *> ProviderAppWindows::openWindows() {
    QList<QQuickWindow *> windows;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quickWindow = qobject_cast<QQuickWindow *>(window);
        if (quickWindow != nullptr && quickWindow->property(windowMarker).toBool() &&
            quickWindow->isVisible()) {
            windows.append(quickWindow);
        }
    }
    return windows;
}

// Creates the window in the engine of the last presentation host. On false the callback has not
// been called and never will be, so the caller must give the answer itself.
bool ProviderAppWindows::show(const QString &file, QVariantMap properties,
                              std::function<void(const QString &, const QString &)> pending) {
    const QList<PresentationHost *> hosts = PresentationHost::hosts();
    QQmlEngine *engine = hosts.isEmpty() ? nullptr : qmlEngine(hosts.constLast());
    if (engine == nullptr) {
        return false;
    }
    // A token is used up even when creation fails, so a number is not given out twice: if window 1
    // fails to load, the next one gets 2.
    const int token = m_nextToken++;
    // Passed as initial properties, so the window knows where to report, and under which token,
    // before its creation completes.
    properties.insert(QStringLiteral("windows"), QVariant::fromValue(this));
    properties.insert(QStringLiteral("token"), token);
    QQmlComponent component(
        engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/UI/Login/") + file));
    QObject *object = component.createWithInitialProperties(properties);
    auto *window = qobject_cast<QQuickWindow *>(object);
    // Covers both a component that failed to load, where the object is null and the delete does
    // nothing, and a root object that is not a window.
    if (window == nullptr) {
        delete object;
        return false;
    }
    window->setProperty(windowMarker, true);
    // Without this the QML engine's garbage collector could delete the window while it is on
    // screen. Its lifetime ends in answer instead.
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    // The entry is stored before the window is shown, so an answer that arrives during show()
    // already finds it.
    m_pending[token] = {window, std::move(pending)};
    window->show();
    return true;
}

// Only the first answer for a token counts. An unknown or already answered token is ignored, which
// also covers a window that reports its closing after a choice was made.
void ProviderAppWindows::answer(int token, const QString &choice, const QString &accountName) {
    const auto found = m_pending.find(token);
    if (found == m_pending.end()) {
        return;
    }
    // The entry is moved out and erased before anything else runs, because hiding the window or
    // calling the callback can lead back into this object and change the map.
    auto [window, pending] = std::move(found->second);
    m_pending.erase(found);
    // The window may already have been destroyed, but its callback still has to run.
    if (QQuickWindow *shown = window.data()) {
        shown->hide();
        // Deletion is deferred because this call can come from a handler of the window itself.
        shown->deleteLater();
    }
    if (pending) {
        pending(choice, accountName);
    }
}

void ProviderAppWindows::presentConsent(const ConsentRequest &request,
                                        std::function<void(ConsentAnswer)> answer) {
    const bool shown =
        show(QStringLiteral("ProviderConsentWindow.qml"),
             {{QStringLiteral("providerName"), displayName(request.provider)},
              {QStringLiteral("appID"), request.appID},
              {QStringLiteral("scope"), request.scope},
              {QStringLiteral("accountName"), defaultAccountName()}},
             [answer](const QString &choice, const QString &accountName) {
                 ConsentAnswer result;
                 // Any other string, including the empty one from a window closed without a
                 // choice, counts as no answer.
                 result.choice = choice == QLatin1String("approve")  ? ConsentChoice::approve
                                 : choice == QLatin1String("cancel") ? ConsentChoice::cancel
                                 : choice == QLatin1String("deny")   ? ConsentChoice::deny
                                                                     : ConsentChoice::noAnswer;
                 result.accountName = accountName.trimmed();
                 // An approval needs an account: "approve" with a name of only spaces is trimmed
                 // to nothing and becomes a cancel.
                 if (result.choice == ConsentChoice::approve && result.accountName.isEmpty()) {
                     result.choice = ConsentChoice::cancel;
                 }
                 answer(result);
             });
    // The callback above captured a copy, so the original can still be called here.
    if (!shown) {
        answer(ConsentAnswer{});
    }
}

// Works like the consent request but ignores the account name. Strings other than "send" and
// "cancel" mean no answer.
void ProviderAppWindows::presentShareCard(const ShareCard &card,
                                          std::function<void(ShareCardChoice)> answer) {
    const bool shown =
        show(QStringLiteral("ProviderShareCardWindow.qml"),
             {{QStringLiteral("providerName"), displayName(card.provider)},
              {QStringLiteral("target"), card.target},
              {QStringLiteral("cardTitle"), card.title},
              {QStringLiteral("cardDescription"), card.description},
              {QStringLiteral("link"), card.url.toString()}},
             [answer](const QString &choice, const QString &) {
                 answer(choice == QLatin1String("send")     ? ShareCardChoice::send
                        : choice == QLatin1String("cancel") ? ShareCardChoice::cancel
                                                            : ShareCardChoice::noAnswer);
             });
    if (!shown) {
        answer(ShareCardChoice::noAnswer);
    }
}

// A chat has no choice to report, so its stored callback is empty and answer merely closes the
// window.
void ProviderAppWindows::presentChat(const ChatRequest &request, std::function<void()> shown) {
    show(QStringLiteral("ProviderChatWindow.qml"),
         {{QStringLiteral("providerName"), displayName(request.provider)},
          {QStringLiteral("corpID"), request.corpID},
          {QStringLiteral("link"), request.url.toString()}},
         {});
    if (shown) {
        shown();
    }
}
