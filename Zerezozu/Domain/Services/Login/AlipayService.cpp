/*
 * Runs one Alipay sign-in at a time as a coroutine that waits until an answer arrives by either of
 * two routes. login() stores a continuation and a state, then hands the request to the client. The
 * client's completion and a callback URL given to handle() both lead to handleResponse(), which
 * copies out the needed values and queues finishResponse() on the application's thread. There the
 * state is compared and the waiting login() resumed. Continuation and state are cleared together,
 * and an empty continuation means that no sign-in is pending.
 */
#include "Zerezozu/Domain/Services/Login/AlipayService.h"

#include "Zerezozu/Domain/Services/Login/AuthInfo.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QUuid>

using namespace Platform::ProviderApps;
using ZerezozuCore::Json;

// Built on first use, which is also when the sign-in settings are read; a later change to them has
// no effect on this instance.
AlipayService &AlipayService::shared() {
    static AlipayService service;
    return service;
}

AlipayService::AlipayService()
    : m_settings(SignInSettings::fromDefaults()) {}

// The UUID text has 36 bytes, which give 48 Base64 characters. Its digits, letters A to F and
// dashes never produce "+" or "/", so the state can stand in a URL query unescaped.
QString AlipayService::makeState() {
    const QByteArray text = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
    return QString::fromLatin1(text.toBase64(QByteArray::OmitTrailingEquals));
}

// The parts are joined as they are, without percent-encoding, so `state` has to be free of
// reserved characters, as those from makeState() are.
QString AlipayService::authorizationURL(const QString &state) const {
    return QStringLiteral("https://") + m_settings.alipayAuthHost +
           QStringLiteral("/auth?auth_type=PURE_OAUTH_SDK&app_id=") + m_settings.alipayAppID +
           QStringLiteral("&scope=auth_user&state=") + state;
}

// Resumes the waiting caller with an error before the reset; otherwise that login() would never
// finish.
void AlipayService::endPendingSignIn() {
    if (m_continuation) {
        m_continuation->resumeThrowing(
            ZerezozuError(ZerezozuError::ErrorCode::clientError, "Client error"));
    }
    m_continuation.reset();
    m_pendingState.reset();
}

QCoro::Task<Json> AlipayService::login() {
    Log::info("Alipay auth started");
    // An earlier sign-in that still waits ends now: this one takes its place.
    endPendingSignIn();
    m_continuation.emplace();
    // The wait goes through a local copy because finishResponse() or a newer login() resets the
    // member while this coroutine is suspended.
    const OneShotContinuation<Json> continuation = *m_continuation;
    const QString state = makeState();
    m_pendingState = state;
    const QVariantMap parameters{
        {AlipayClient::bizParamsKey, QVariantMap{{QStringLiteral("url"), authorizationURL(state)}}},
        {AlipayClient::schemeKey, QStringLiteral("ap") + m_settings.alipayAppID},
    };
    AlipayClient::shared().service(AlipayClient::authorizationService, parameters,
                                   [](const std::optional<AlipayResponse> &response) {
                                       AlipayService::shared().handleResponse(response);
                                   });
    co_return co_await continuation.wait();
}

// No session is kept here, so there is nothing to end; a login() that still waits is left alone.
QCoro::Task<void> AlipayService::logout() {
    co_return;
}

// The host alone decides whether the URL belongs here. True means it was taken, even if the answer
// in it turns out to be a failure.
bool AlipayService::handle(const QUrl &url) {
    if (url.host() != QLatin1String("apmqpdispatch")) {
        return false;
    }
    AlipayClient::shared().processAuthResult(url,
                                             [](const std::optional<AlipayResponse> &response) {
                                                 AlipayService::shared().handleResponse(response);
                                             });
    return true;
}

bool AlipayService::handle(const UserActivity &userActivity) {
    return userActivity.webpageURL && handle(*userActivity.webpageURL);
}

QString AlipayService::description() const {
    return QStringLiteral("AlipayService");
}

// May run on any thread, so it reads and writes no member: it only extracts values, and
// finishResponse() does the judging.
void AlipayService::handleResponse(const std::optional<AlipayResponse> &response) {
    Log::info("Alipay auth response: " +
              (response ? response->description() : QStringLiteral("nil")));
    std::optional<int> resultCode;
    std::optional<QString> authCode;
    std::optional<QString> state;
    if (response) {
        resultCode = response->resultCode;
        const auto text = [&response](const char *key) -> std::optional<QString> {
            const QVariant value = response->result.value(QString::fromLatin1(key));
            if (!value.isValid() || value.typeId() != QMetaType::QString) {
                return std::nullopt;
            }
            return value.toString();
        };
        // One value that is not a string discards them all: a result with a text "auth_code" and a
        // number beside it yields neither code nor state, and the sign-in fails even with result
        // code 0.
        bool allTexts = true;
        for (const QVariant &value : response->result) {
            allTexts = allTexts && value.typeId() == QMetaType::QString;
        }
        if (allTexts) {
            authCode = text("auth_code");
            state = text("state");
        }
    }
    // Queued even when already on the application's thread, so the waiting coroutine is resumed
    // from the event loop and not inside the client's callback.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [resultCode, authCode, state] {
            AlipayService::shared().finishResponse(resultCode, authCode, state);
        },
        Qt::QueuedConnection);
}

// An absent result code is unequal to 0 and so counts as a failure. Two absent states would
// compare equal, which is why m_pendingState is tested for a value before the comparison.
void AlipayService::finishResponse(std::optional<int> resultCode, std::optional<QString> authCode,
                                   std::optional<QString> state) {
    if (!m_continuation) {
        // Late or repeated: nothing waits for it.
        return;
    }
    // The answer must carry the request's own state: one without it cannot be told from an
    // answer to a request this app never made.
    const bool succeeded = resultCode == 0 && authCode && !authCode->isEmpty() && m_pendingState &&
                           state == m_pendingState;
    if (succeeded) {
        m_continuation->resume(ZerezozuCore::JsonEncoder().toJson(
            AlipayAuthInfo{.authCode = authCode->toStdString()}));
    } else {
        Log::error("Alipay auth failed with code: " +
                   (resultCode ? QString::number(*resultCode) : QStringLiteral("nil")) +
                   QStringLiteral(")"));
        m_continuation->resumeThrowing(
            ZerezozuError(ZerezozuError::ErrorCode::clientError, "Client error"));
    }
    // From here on a second answer to the same request, such as a callback URL after the
    // completion, finds no continuation and is dropped.
    m_continuation.reset();
    m_pendingState.reset();
}
