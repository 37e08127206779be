#pragma once

#include "Zerezozu/Interface/UI/Login/LoginFlowModel.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class LoginManager;
class PresentedScreen;

// The login flow of one view: give it a request (request() from QML, setItem() from C++) and it
// runs the request's onLoggedIn at once for a signed-in user; otherwise it shows the login
// screen as a sheet, and when the sheet goes away ends the request with onLoggedIn if somebody
// signed in by then, else with onInterruption("cancelled"). A second request while the sheet is
// up ends at once with onInterruption("busy"). The information line "show_login_ui" is written
// once for each showing. When the flow goes while its sheet is up, the request is dropped
// without either closure. Main thread.
class LoginFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoginManager *loginManager READ loginManager WRITE setLoginManager NOTIFY
                   loginManagerChanged)
    Q_PROPERTY(bool isPresenting READ isPresenting NOTIFY presentingChanged)

public:
    explicit LoginFlow(QObject *parent = nullptr);
    ~LoginFlow() override;

    LoginManager *loginManager() const { return m_loginManager.data(); }
    void setLoginManager(LoginManager *loginManager);
    bool isPresenting() const { return m_model.presentation().has_value(); }

    // The caller's request; the flow lets go of it (back to none) once it is finished with.
    const std::optional<LoginRequest> &item() const { return m_item; }
    void setItem(std::optional<LoginRequest> item);

    // A new request whose closures are script functions; onInterruption is called with
    // "cancelled" or "busy".
    Q_INVOKABLE void request(const QJSValue &onLoggedIn, const QJSValue &onInterruption = {});

    // The shown login sheet; none while none is.
    PresentedScreen *sheet() const { return m_sheet.data(); }
    // The sheet's content came on screen.
    Q_INVOKABLE void contentAppeared();

    // Shows the sheet for this flow; the default presents the login screen over the top-most
    // screen. Returns the sheet, or none when it cannot be shown.
    std::function<PresentedScreen *(LoginFlow &)> presentSheet;

signals:
    void loginManagerChanged();
    void presentingChanged();

private:
    bool isLoggedIn() const;
    void runTask();
    void letGo(const std::optional<QUuid> &id);
    void followPresentation();
    void sheetGone();

    LoginFlowModel m_model;
    QPointer<LoginManager> m_loginManager;
    std::optional<LoginRequest> m_item;
    std::optional<QUuid> m_trackedPresentationID;
    QPointer<PresentedScreen> m_sheet;
};
