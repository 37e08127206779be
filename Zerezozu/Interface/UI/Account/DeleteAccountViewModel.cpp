#include "Zerezozu/Interface/UI/Account/DeleteAccountViewModel.h"

#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Interface/App/AppState.h"
#include "Zerezozu/Interface/UI/Common/AsyncActionController.h"
#include "Zerezozu/Interface/UI/Presentation/ConfirmationPrompt.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"

#include <QCoreApplication>
#include <QQuickItem>

DeleteAccountViewModel::DeleteAccountViewModel(QObject *parent)
    : QObject(parent) {}

void DeleteAccountViewModel::setLoginManager(LoginManager *loginManager) {
    m_loginManager = loginManager;
    emit dependenciesChanged();
}

void DeleteAccountViewModel::setAppState(AppState *appState) {
    m_appState = appState;
    emit dependenciesChanged();
}

void DeleteAccountViewModel::setLoading(bool loading) {
    if (m_isLoading == loading) {
        return;
    }
    m_isLoading = loading;
    emit isLoadingChanged();
}

QCoro::Task<void> DeleteAccountViewModel::deleteAccount() {
    const QPointer<DeleteAccountViewModel> self = this;
    const QPointer<LoginManager> manager = m_loginManager;
    const QPointer<AppState> appState = m_appState;
    setLoading(true);
    try {
        if (!manager) {
            throw ZerezozuError(ZerezozuError::ErrorCode::unknown, "Unknown error");
        }
        co_await manager->deleteAccount();
    } catch (...) {
        if (self) {
            self->setLoading(false);
        }
        throw;
    }
    // Signed out already; every screen that was open goes with the old root.
    if (appState) {
        appState->renewRootViewID();
    }
    //% "Your account has been deleted"
    HUD::showText(qtTrId("account_deleted"));
    if (self) {
        self->setLoading(false);
    }
}

void DeleteAccountViewModel::bindDelete(AsyncActionController *controller, QQuickItem *source) {
    if (controller == nullptr) {
        return;
    }
    const QPointer<DeleteAccountViewModel> self = this;
    const QPointer<QQuickItem> guardedSource = source;
    controller->setAction([self, guardedSource]() -> QCoro::Task<void> {
        // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
        const ConfirmationPrompt dialog{
            //% "Your account and everything you shared will be deleted. This cannot be undone."
            .title = qtTrId("account_delete_tip"),
            //% "Delete Account"
            .confirmTitle = qtTrId("account_delete"),
            .cancelTitle = qtTrId("common_cancel"),
            .source = guardedSource.data(),
        };
        const bool confirmed = co_await dialog.ask();
        if (!confirmed || !self) {
            co_return;
        }
        co_await self->deleteAccount();
    });
}
