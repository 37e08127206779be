#pragma once

#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/Share/ShareItem.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class LoginFlow;
class LoginManager;

// The one way screens share. A screen keeps a ShareSheet and gives it a new ShareItem to share
// (setItem() from C++; shareZerezozu() or shareUrl() from QML); the sheet signs the user in
// first when the item asks for it, logs "zerezozu_share_open", then shows the app's share panel
// (decisions) or the system share sheet (URLs) over the top-most screen, and reports how a share
// through the system sheet ended. Giving it the same item again does nothing; none closes what
// it shows and drops a pending sign-in. Main thread.
class ShareSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // None: the app container's.
    Q_PROPERTY(LoginManager *loginManager READ loginManager WRITE setLoginManager NOTIFY
                   loginManagerChanged)
    Q_PROPERTY(bool isPresenting READ isPresenting NOTIFY presentingChanged)

public:
    explicit ShareSheet(QObject *parent = nullptr);
    ~ShareSheet() override;

    LoginManager *loginManager() const;
    void setLoginManager(LoginManager *loginManager);

    // The item last given; the sheet keeps it after the share ends.
    const std::optional<ShareItem> &item() const { return m_item; }
    void setItem(std::optional<ShareItem> item);

    // A new item for the decision (a ZerezozuCore::Zerezozu in the variant) or the URL, from
    // the source of this raw value ("wheel", "list", "editor", "settings"); false when either
    // is not one.
    Q_INVOKABLE bool shareZerezozu(const QVariant &zerezozu, const QString &source);
    Q_INVOKABLE bool shareUrl(const QUrl &url, const QString &source);
    Q_INVOKABLE void clear() { setItem(std::nullopt); }

    // The shown panel and system sheet; none while not shown.
    PresentedScreen *panel() const { return m_panel.data(); }
    PresentedScreen *systemSheet() const { return m_systemSheet.data(); }
    bool isPresenting() const { return m_panel || m_systemSheet; }
    LoginFlow *loginFlow() const { return m_loginFlow; }

    // Shows a screen over the top-most one; the default is UIHelper::present(). Returns the
    // screen, or none when it could not be shown.
    std::function<PresentedScreen *(std::unique_ptr<PresentedScreen>)> presentScreen;

    // Hands an item to the system sheet: what the panel's "more" does.
    void presentSystemSheet(ShareItem item);

signals:
    void loginManagerChanged();
    void presentingChanged();

private:
    void handle(const std::optional<ShareItem> &item);
    void present(const ShareItem &item);
    void presentPanel(ShareItem item);
    void dismissShown();
    PresentedScreen *show(std::unique_ptr<PresentedScreen> screen);

    QPointer<LoginManager> m_loginManager;
    LoginFlow *m_loginFlow;
    std::optional<ShareItem> m_item;
    QPointer<PresentedScreen> m_panel;
    QPointer<PresentedScreen> m_systemSheet;
};
