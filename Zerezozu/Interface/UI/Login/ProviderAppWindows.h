#pragma once

#include "Platform/ProviderApps/ProviderApp.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <memory>

class QQmlEngine;
class QQuickWindow;

// The windows of the other apps on this desktop: a consent window (the account to approve as,
// approve / cancel / deny), a link card window (send / cancel) and a customer-service chat
// window, each a window of its own beside the app's, made with the app window's QML engine.
// Closing a window without a choice is no answer. Without an app window nothing is shown and
// the answer is no answer. Main thread.
class ProviderAppWindows : public QObject, public Platform::ProviderApps::ConsentPresenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app container makes the provider apps' windows.")

public:
    static std::shared_ptr<ProviderAppWindows> live();

    void presentConsent(const Platform::ProviderApps::ConsentRequest &request,
                        std::function<void(Platform::ProviderApps::ConsentAnswer)> answer) override;
    void
    presentShareCard(const Platform::ProviderApps::ShareCard &card,
                     std::function<void(Platform::ProviderApps::ShareCardChoice)> answer) override;
    void presentChat(const Platform::ProviderApps::ChatRequest &request,
                     std::function<void()> shown) override;

    // The provider's name as its window shows it: "WeChat", "Alipay", "QQ", "Apple", "Google".
    static QString displayName(Platform::ProviderApps::Provider provider);
    // The account the consent window offers at first: the desktop user's name.
    static QString defaultAccountName();

    // The windows on screen, for tests.
    static QList<QQuickWindow *> openWindows();

    // A window's choice ("approve", "cancel", "deny"; "send"; "" when it closed without one),
    // once per window; the window goes afterwards.
    Q_INVOKABLE void answer(int token, const QString &choice, const QString &accountName = {});

private:
    // Shows the window with `properties`, `windows` (this) and `token`; false without an app
    // window, and `pending` is dropped then.
    bool show(const QString &file, QVariantMap properties,
              std::function<void(const QString &, const QString &)> pending);

    int m_nextToken = 1;
    std::map<int, std::pair<QPointer<QQuickWindow>,
                            std::function<void(const QString &, const QString &)>>>
        m_pending;
};
