/*
 * Connects a login request, the model that decides its outcome and the sheet on screen. setItem()
 * submits a request to m_model, whose presentationChanged callback leads to followPresentation(),
 * which shows the sheet. When the sheet goes, sheetGone() hands the login state at that moment to
 * the model. The ids the model returns tell letGo() which request is finished.
 */
#include "Zerezozu/Interface/UI/Login/LoginFlow.h"

#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <memory>

namespace {

PresentedScreen *presentLoginSheet(LoginFlow &flow) {
    auto screen = std::make_unique<PresentedScreen>(
        QStringLiteral("LoginView"),
        QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/UI/Login/LoginSheet.qml")),
        QVariantMap{{QStringLiteral("loginManager"), QVariant::fromValue(flow.loginManager())},
                    {QStringLiteral("loginFlow"), QVariant::fromValue(&flow)}});
    PresentedScreen *const shown = screen.get();
    // Ownership passes to present(), so the raw pointer may no longer be valid afterwards; the
    // guarded one then yields null.
    const QPointer<PresentedScreen> guarded = shown;
    UIHelper::present(std::move(screen));
    return guarded.data();
}

} // namespace

LoginFlow::LoginFlow(QObject *parent)
    : QObject(parent)
    , presentSheet(&presentLoginSheet) {
    m_model.presentationChanged = [this] { followPresentation(); };
}

LoginFlow::~LoginFlow() {
    // The callback captures this, so it is removed before the members are torn down.
    m_model.presentationChanged = nullptr;
    if (PresentedScreen *sheet = m_sheet.data()) {
        // Disconnecting first keeps the dismissal from calling sheetGone() on an object under
        // destruction.
        disconnect(sheet, nullptr, this, nullptr);
        sheet->dismiss(false);
    }
}

void LoginFlow::setLoginManager(LoginManager *loginManager) {
    if (m_loginManager == loginManager) {
        return;
    }
    m_loginManager = loginManager;
    emit loginManagerChanged();
}

// A missing or destroyed manager counts as signed out.
bool LoginFlow::isLoggedIn() const {
    const LoginManager *manager = m_loginManager.data();
    return manager != nullptr && manager->isSignedIn();
}

void LoginFlow::setItem(std::optional<LoginRequest> item) {
    const std::optional<QUuid> previous = m_item ? std::optional<QUuid>(m_item->id) : std::nullopt;
    m_item = std::move(item);
    const std::optional<QUuid> current = m_item ? std::optional<QUuid>(m_item->id) : std::nullopt;
    // Only a new id starts a run. Setting a request with the same id replaces the stored one
    // without submitting it again, and clearing the item submits nothing.
    if (previous != current) {
        runTask();
    }
}

void LoginFlow::request(const QJSValue &onLoggedIn, const QJSValue &onInterruption) {
    LoginRequest request{.id = QUuid::createUuid()};
    if (onLoggedIn.isCallable()) {
        request.onLoggedIn = [onLoggedIn]() mutable { onLoggedIn.call(); };
    }
    if (onInterruption.isCallable()) {
        request.onInterruption = [onInterruption](LoginInterruption interruption) mutable {
            onInterruption.call(
                {QJSValue(interruption == LoginInterruption::busy ? QStringLiteral("busy")
                                                                  : QStringLiteral("cancelled"))});
        };
    }
    setItem(std::move(request));
}

void LoginFlow::runTask() {
    if (!m_item) {
        return;
    }
    letGo(m_model.submit(*m_item, isLoggedIn()));
}

void LoginFlow::letGo(const std::optional<QUuid> &id) {
    // Comparing ids keeps a newer request that was set in the meantime.
    if (id && m_item && m_item->id == *id) {
        m_item.reset();
    }
}

void LoginFlow::followPresentation() {
    emit presentingChanged();
    // The callback also comes when a presentation ends, and a sheet already up is not shown twice.
    if (!m_model.presentation() || m_sheet) {
        return;
    }
    PresentedScreen *sheet = presentSheet ? presentSheet(*this) : nullptr;
    if (sheet == nullptr) {
        // Nothing to show it in: as if the sheet had gone at once.
        sheetGone();
        return;
    }
    m_sheet = sheet;
    // Either signal can report the end; the first to arrive disconnects both, so the dismissal is
    // handled once.
    connect(sheet, &PresentedScreen::didDisappear, this, &LoginFlow::sheetGone);
    connect(sheet, &PresentedScreen::releasing, this, &LoginFlow::sheetGone);
}

void LoginFlow::contentAppeared() {
    const std::optional<LoginPresentation> &presentation = m_model.presentation();
    // The content may appear repeatedly during one showing, so the presentation's id is remembered
    // and logged once.
    if (!presentation || m_trackedPresentationID == presentation->id) {
        return;
    }
    m_trackedPresentationID = presentation->id;
    Log::info("show_login_ui");
}

void LoginFlow::sheetGone() {
    if (PresentedScreen *sheet = m_sheet.data()) {
        disconnect(sheet, nullptr, this, nullptr);
    }
    // Cleared before the model is told, because followPresentation() shows nothing while m_sheet
    // is set.
    m_sheet.clear();
    letGo(m_model.handleDismiss(isLoggedIn()));
}
