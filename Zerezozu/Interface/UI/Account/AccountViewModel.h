#pragma once

#include "Zerezozu/Domain/Models/Region.h"
#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"
#include "Zerezozu/Interface/UI/Common/AsyncActionController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LoginManager;

// The account screen: copies the user id, links and unlinks the sign-in methods of the current
// region (unlinking asks first), signs out (asks first, then asks to be dismissed) and leads to
// the deletion screen. It shows the signed-in user the login manager holds and changes the
// account only through it. While a method is linked or unlinked the screen takes no taps.
// Main thread.
class AccountViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoginManager *loginManager READ loginManager WRITE setLoginManager NOTIFY
                   loginManagerChanged)
    // Each {type, image, tinted, title, linked, label}: the rows of the region, in order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    explicit AccountViewModel(QObject *parent = nullptr);

    LoginManager *loginManager() const { return m_loginManager.data(); }
    void setLoginManager(LoginManager *loginManager);
    QVariantList rows() const;
    static std::vector<AuthType> rowTypes(Region region);
    bool isLoading() const { return m_isLoading; }

    // The row's button runs linkAction() of its type, after asking when the method is linked.
    Q_INVOKABLE void bindRow(const QString &type, AsyncActionController *controller,
                             QQuickItem *source);
    // The sign-out button: asks, signs out, then dismissRequested().
    Q_INVOKABLE void bindSignOut(AsyncActionController *controller, QQuickItem *source);
    // The id to the pasteboard (nothing without a user), then the toast.
    Q_INVOKABLE void copyUserID();

    QCoro::Task<void> linkAction(AuthType type, bool wasLinked);

signals:
    void loginManagerChanged();
    void rowsChanged();
    void isLoadingChanged();
    void dismissRequested();

private:
    void setLoading(bool loading);

    QPointer<LoginManager> m_loginManager;
    bool m_isLoading = false;
};
