/*
 * Runs one Apple sign-in and reports its outcome to the delegate as a credential or an error.
 * Failures known at once, no window or nothing shown, are queued to the application's event loop,
 * so the delegate is not called from within performRequests() for them. A consent decision arrives
 * through the callback given to authorize(). The controller may be destroyed while an answer is on
 * its way, so both paths hold a weak pointer taken from m_alive and drop the answer once it has
 * expired.
 */
#include "Platform/ProviderApps/AppleAuthorization.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace Platform::ProviderApps {

AppleAuthorizationController::AppleAuthorizationController(QString clientID, QStringList scopes,
                                                           AppleAuthorizationDelegate &delegate)
    : m_clientID(std::move(clientID))
    , m_scopes(std::move(scopes))
    , m_delegate(delegate) {}

AppleAuthorizationController::~AppleAuthorizationController() = default;

void AppleAuthorizationController::performRequests() {
    const std::weak_ptr<bool> alive = m_alive;
    // The expiry test sits inside the queued function, because the controller may go away between
    // queueing and running. It has to precede deliver(), whose captured pointer to the controller
    // would dangle by then.
    const auto answer = [this, alive](auto deliver) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive, deliver = std::move(deliver)] {
                if (!alive.expired()) {
                    deliver();
                }
            },
            Qt::QueuedConnection);
    };
    if (!m_delegate.hasPresentationAnchor()) {
        answer([this] {
            m_delegate.didCompleteWithError(
                SignInError(SignInError::Code::failed, "No window to present the sheet over"));
        });
        return;
    }
    // A fresh random value for each attempt, passed in the place where the Alipay client passes
    // its state.
    const QString nonce = randomState();
    const bool shown =
        authorize({.provider = Provider::apple,
                   .appID = m_clientID,
                   .scope = m_scopes.join(QStringLiteral(", "))},
                  nonce, [this, alive](const Authorization &authorization) {
                      // Has to come before the first use of a member, since m_delegate and
                      // m_scopes belong to the controller.
                      if (alive.expired()) {
                          return;
                      }
                      // Testing the grant here is what allows it to be dereferenced below. An
                      // approval without one is reported as failed.
                      if (authorization.choice != ConsentChoice::approve || !authorization.grant) {
                          const bool cancelled = authorization.choice == ConsentChoice::cancel;
                          const bool denied = authorization.choice == ConsentChoice::deny;
                          // The error code tells three cases apart, but the number in the message
                          // only two: a denial carries the code denied and the number of failed.
                          m_delegate.didCompleteWithError(SignInError(
                              cancelled ? SignInError::Code::canceled
                              : denied  ? SignInError::Code::denied
                                        : SignInError::Code::failed,
                              "The authorization attempt failed: error " +
                                  std::to_string(static_cast<int>(
                                      cancelled ? AppleAuthorizationErrorCode::canceled
                                                : AppleAuthorizationErrorCode::failed))));
                          return;
                      }
                      AppleIDCredential credential{
                          .user = authorization.accountName,
                          .authorizationCode = authorization.grant->code.toUtf8(),
                          .identityToken = authorization.grant->idToken.toUtf8(),
                      };
                      // The name is filled in only if this scope was requested; the user field
                      // gets the account name either way.
                      if (m_scopes.contains(QStringLiteral("fullName"))) {
                          // The account's name as the person gave it: the first word is the given
                          // name.
                          const QStringList words =
                              authorization.accountName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                          PersonNameComponents name;
                          if (!words.isEmpty()) {
                              name.givenName = words.first();
                          }
                          // Everything after the first word becomes the family name: "Anna Maria
                          // Berg" gives Anna and "Maria Berg". A single word sets the given name
                          // only, and an empty account name sets neither.
                          if (words.size() > 1) {
                              name.familyName = words.mid(1).join(QLatin1Char(' '));
                          }
                          credential.fullName = name;
                      }
                      m_delegate.didCompleteWithAuthorization(credential);
                  });
    // Reported as notInstalled, not failed, so the delegate can tell an unavailable provider from
    // an attempt that went wrong.
    if (!shown) {
        answer([this] {
            m_delegate.didCompleteWithError(
                SignInError(SignInError::Code::notInstalled, "Sign in with Apple is unavailable"));
        });
    }
}

} // namespace Platform::ProviderApps
