/*
 * Runs a Google sign-in as one coroutine. login() checks that a window can carry the sign-in,
 * starts the client, waits for its callback through a OneShotContinuation and encodes the returned
 * tokens as JSON, which LoginManager passes to the backend. Both methods reach the client through
 * GoogleSignIn::shared(), whose first use configures the client id.
 */
#include "Zerezozu/Domain/Services/Login/GoogleAuthService.h"

#include "Platform/ProviderApps/GoogleSignInClient.h"
#include "Zerezozu/Domain/Services/Login/AuthInfo.h"
#include "Zerezozu/Domain/Services/Login/GoogleSignIn.h"
#include "Zerezozu/Domain/Services/Login/OneShotContinuation.h"
#include "Zerezozu/Domain/Services/Login/PresentationAnchor.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Utilities/Log.h"

using namespace Platform::ProviderApps;

QCoro::Task<ZerezozuCore::Json> GoogleAuthService::login() {
    Log::info("started");
    if (!PresentationAnchor::isAvailable()) {
        throw ZerezozuError(ZerezozuError::ErrorCode::clientError, "Client error");
    }
    OneShotContinuation<GoogleSignInResult> answered;
    // The callback holds a copy of the continuation, and copies share one state, so its answer
    // reaches the wait() below even when it comes before the wait begins.
    GoogleSignIn::shared().client().signIn(
        [answered](GoogleSignInResult result) mutable { answered.resume(std::move(result)); });
    GoogleSignInResult result = co_await answered.wait();
    if (const auto *error = std::get_if<SignInError>(&result)) {
        throw *error;
    }
    const GoogleSignInUser &user = std::get<GoogleSignInUser>(result);
    if (!user.idToken) {
        throw ZerezozuError(ZerezozuError::ErrorCode::unauthorized, "Unauthorized");
    }
    co_return ZerezozuCore::JsonEncoder().toJson(GoogleAuthInfo{
        .idToken = user.idToken->toStdString(),
        .accessToken = user.accessToken.toStdString(),
        .refreshToken = user.refreshToken.toStdString(),
    });
}

QCoro::Task<void> GoogleAuthService::logout() {
    Log::info("logout");
    GoogleSignIn::shared().client().signOut();
    co_return;
}
