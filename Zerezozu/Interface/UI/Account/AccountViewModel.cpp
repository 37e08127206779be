#include "Zerezozu/Interface/UI/Account/AccountViewModel.h"

#include "Platform/Clipboard/Clipboard.h"
#include "Platform/ProviderApps/ProviderApp.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Common/AsyncActionController.h"
#include "Zerezozu/Interface/UI/Login/AuthTypePresentation.h"
#include "Zerezozu/Interface/UI/Presentation/ConfirmationPrompt.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"

#include <QCoreApplication>
#include <QQuickItem>

AccountViewModel::AccountViewModel(QObject *parent)
    : QObject(parent) {}

void AccountViewModel::setLoginManager(LoginManager *loginManager) {
    if (m_loginManager == loginManager) {
        return;
    }
    if (m_loginManager) {
        disconnect(m_loginManager, nullptr, this, nullptr);
    }
    m_loginManager = loginManager;
    if (loginManager != nullptr) {
        connect(loginManager, &LoginManager::currentUserChanged, this,
                &AccountViewModel::rowsChanged);
    }
    emit loginManagerChanged();
    emit rowsChanged();
}

std::vector<AuthType> AccountViewModel::rowTypes(Region region) {
    if (region == Region::cn) {
        return {AuthType::wechat, AuthType::alipay, AuthType::apple};
    }
    return {AuthType::google, AuthType::apple};
}

QVariantList AccountViewModel::rows() const {
    const LoginManager *manager = m_loginManager.data();
    const std::optional<User> user = manager != nullptr ? manager->currentUser() : std::nullopt;
    QVariantList list;
    for (const AuthType type : rowTypes(RegionResolver::shared().region())) {
        const AuthTypePresentation presentation = AuthTypePresentation::of(type);
        const std::optional<Auth> auth = user ? user->auth(type) : std::nullopt;
        //% "Connect"
        QString label = qtTrId("account_connect");
        if (auth) {
            //% "Connected"
            label = auth->name ? QString::fromStdString(*auth->name) : qtTrId("account_connected");
        }
        list.append(QVariantMap{{QStringLiteral("type"), QString::fromUtf8(rawValue(type).data())},
                                {QStringLiteral("image"), presentation.image},
                                {QStringLiteral("tinted"), presentation.tinted},
                                {QStringLiteral("title"), presentation.rowTitle},
                                {QStringLiteral("linked"), auth.has_value()},
                                {QStringLiteral("label"), label}});
    }
    return list;
}

void AccountViewModel::setLoading(bool loading) {
    if (m_isLoading == loading) {
        return;
    }
    m_isLoading = loading;
    emit isLoadingChanged();
}

QCoro::Task<void> AccountViewModel::linkAction(AuthType type, bool wasLinked) {
    const QPointer<AccountViewModel> self = this;
    const QPointer<LoginManager> manager = m_loginManager;
    setLoading(true);
    try {
        if (!manager) {
            throw ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error");
        }
        if (wasLinked) {
            co_await manager->deleteAuthentication(type);
        } else {
            co_await manager->addAuthentication(type);
        }
    } catch (const Platform::ProviderApps::SignInError &error) {
        if (self) {
            self->setLoading(false);
        }
        // The user changed their mind in the provider's window: nothing went wrong.
        using Code = Platform::ProviderApps::SignInError::Code;
        if (error.code() != Code::canceled && error.code() != Code::denied) {
            throw;
        }
        Log::info("Linking ended in the provider's window");
        co_return;
    } catch (...) {
        if (self) {
            self->setLoading(false);
        }
        throw;
    }
    if (self) {
        self->setLoading(false);
    }
}

void AccountViewModel::bindRow(const QString &type, AsyncActionController *controller,
                               QQuickItem *source) {
    const std::optional<AuthType> authType = authTypeFromRawValue(type.toStdString());
    if (controller == nullptr || !authType) {
        return;
    }
    const QPointer<AccountViewModel> self = this;
    const QPointer<QQuickItem> guardedSource = source;
    controller->setAction([self, chosen = *authType, guardedSource]() -> QCoro::Task<void> {
        if (!self) {
            co_return;
        }
        // The linked method as the row showed it when tapped.
        const LoginManager *manager = self->loginManager();
        const bool linked = manager != nullptr && manager->currentUser() &&
                            manager->currentUser()->auth(chosen).has_value();
        if (linked) {
            // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
            const ConfirmationPrompt dialog{
                //% "Disconnect this sign-in method?"
                .title = qtTrId("account_disconnect_warning"),
                //% "Disconnect"
                .confirmTitle = qtTrId("account_disconnect"),
                .cancelTitle = qtTrId("common_cancel"),
                .source = guardedSource.data(),
            };
            const bool confirmed = co_await dialog.ask();
            if (!confirmed || !self) {
                co_return;
            }
        }
        co_await self->linkAction(chosen, linked);
    });
}

void AccountViewModel::bindSignOut(AsyncActionController *controller, QQuickItem *source) {
    if (controller == nullptr) {
        return;
    }
    const QPointer<AccountViewModel> self = this;
    const QPointer<QQuickItem> guardedSource = source;
    controller->setAction([self, guardedSource]() -> QCoro::Task<void> {
        // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
        const ConfirmationPrompt dialog{
            //% "Sign out of this account?"
            .title = qtTrId("account_sign_out_tip"),
            //% "Sign Out"
            .confirmTitle = qtTrId("account_sign_out"),
            .cancelTitle = qtTrId("common_cancel"),
            .source = guardedSource.data(),
        };
        const bool confirmed = co_await dialog.ask();
        if (!confirmed || !self) {
            co_return;
        }
        const QPointer<LoginManager> manager = self->loginManager();
        if (manager) {
            co_await manager->logout();
        }
        if (self) {
            emit self->dismissRequested();
        }
    });
}

void AccountViewModel::copyUserID() {
    const LoginManager *manager = m_loginManager.data();
    Platform::clipboard().setString(manager != nullptr && manager->currentUser()
                                        ? QString::fromStdString(manager->currentUser()->id)
                                        : QString());
    //% "User ID copied"
    HUD::showText(qtTrId("account_user_id_copied"));
}
