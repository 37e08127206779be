#pragma once

#include "Zerezozu/Interface/App/AppState.h"
#include "Zerezozu/Interface/UI/Common/AsyncActionController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class LoginManager;

// The account deletion screen: asks once more, deletes the account at the backend, which signs
// the user out here, then rebuilds the interface from its root and shows the "account_deleted"
// toast. While it runs the screen takes no taps; a refusal leaves everything as it was and is
// shown by the button. Main thread.
class DeleteAccountViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoginManager *loginManager READ loginManager WRITE setLoginManager NOTIFY
                   dependenciesChanged)
    Q_PROPERTY(AppState *appState READ appState WRITE setAppState NOTIFY dependenciesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    explicit DeleteAccountViewModel(QObject *parent = nullptr);

    LoginManager *loginManager() const { return m_loginManager.data(); }
    void setLoginManager(LoginManager *loginManager);
    AppState *appState() const { return m_appState.data(); }
    void setAppState(AppState *appState);
    bool isLoading() const { return m_isLoading; }

    Q_INVOKABLE void bindDelete(AsyncActionController *controller, QQuickItem *source);
    QCoro::Task<void> deleteAccount();

signals:
    void dependenciesChanged();
    void isLoadingChanged();

private:
    void setLoading(bool loading);

    QPointer<LoginManager> m_loginManager;
    QPointer<AppState> m_appState;
    bool m_isLoading = false;
};
