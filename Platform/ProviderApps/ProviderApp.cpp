/*
 * Carries a sign-in from the consent window to the provider's grant, and callback URLs back into
 * this app. authorize() hands the request to the installed presenter; only an approval goes on to
 * IdentityServer::grant, which posts it as JSON and turns the reply into a Grant or none.
 * Cancelling and denying skip the server. The address and secret set in code live in file-wide
 * variables behind one mutex and take precedence over the environment, which is consulted again on
 * each call.
 */
#include "Platform/ProviderApps/ProviderApp.h"

#include "Platform/UrlOpener/WebAddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QString>
#include <mutex>
#include <utility>

namespace Platform::ProviderApps {

namespace {

// Guards both values below. Readers copy them out under the lock, so a setter on another thread
// cannot change a value while it is being read.
std::mutex baseURLMutex;
std::optional<QUrl> configuredBaseURL;
std::optional<QString> configuredSecret;

// The identity server's secret (see IdentityServer); empty when none is known.
QByteArray identitySecret() {
    {
        const std::lock_guard lock(baseURLMutex);
        if (configuredSecret) {
            return configuredSecret->toUtf8();
        }
    }
    const QByteArray given = qgetenv("WHEELWISE_IDENTITY_SECRET");
    if (!given.isEmpty()) {
        // Trimming drops a trailing line break, which must not end up in a header value.
        return given.trimmed();
    }
    const QString path = qEnvironmentVariable("WHEELWISE_IDENTITY_SECRET_FILE");
    if (path.isEmpty()) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The secret is 64 hexadecimal digits: no more than its start is read.
    return file.read(256).trimmed();
}

// Made on first use and bound to the thread of that first call, where its requests must be started
// too; grant is meant for the main thread for this reason.
QNetworkAccessManager &network() {
    static QNetworkAccessManager manager;
    return manager;
}

} // namespace

QString providerName(Provider provider) {
    switch (provider) {
    case Provider::wechat:
        return QStringLiteral("wechat");
    case Provider::alipay:
        return QStringLiteral("alipay");
    case Provider::qq:
        return QStringLiteral("qq");
    case Provider::apple:
        return QStringLiteral("apple");
    case Provider::google:
        return QStringLiteral("google");
    }
    return {};
}

void openInApp(const QUrl &url) {
    QCoreApplication *application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    // The system opens the app a moment later, never inside the other app's own call.
    QMetaObject::invokeMethod(
        application,
        [url] {
            // The opener is looked up when the queued call runs, so one installed or replaced in
            // between counts; the shared pointer keeps it alive through open.
            if (const std::shared_ptr<AppOpener> opener = AppOpener::Slot::installed()) {
                opener->open(url);
            }
        },
        Qt::QueuedConnection);
}

QUrl IdentityServer::baseURL() {
    {
        const std::lock_guard lock(baseURLMutex);
        if (configuredBaseURL) {
            return *configuredBaseURL;
        }
    }
    // The first non-empty variable wins; one set to an empty string counts as unset.
    for (const char *name : {"WHEELWISE_IDENTITY_URL", "WHEELWISE_BACKEND_URL"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) {
            return QUrl(value);
        }
    }
    return {};
}

void IdentityServer::setBaseURL(const QUrl &url) {
    const std::lock_guard lock(baseURLMutex);
    // An empty URL removes the override, and baseURL falls back to the environment.
    configuredBaseURL = url.isEmpty() ? std::nullopt : std::optional<QUrl>(url);
}

void IdentityServer::setSecret(const QString &secret) {
    const std::lock_guard lock(baseURLMutex);
    configuredSecret = secret.isEmpty() ? std::nullopt : std::optional<QString>(secret);
}

void IdentityServer::grant(Provider provider, const QString &appID, const QString &subject,
                           const QString &state, std::function<void(std::optional<Grant>)> done) {
    const QUrl base = baseURL();
    // The request carries the identity secret: it goes to https, or plain http on this machine.
    if (!WebAddress::isAllowed(base)) {
        // Queued rather than called here, so that `done` runs after grant has returned, as it does
        // for a network answer.
        QMetaObject::invokeMethod(
            &network(), [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    QUrl url = base;
    // One trailing slash is cut first so that the join does not double it: "/api/" and "/api" both
    // give "/api/identity/v1/grants", and an empty path gives "/identity/v1/grants".
    url.setPath(url.path().chopped(url.path().endsWith(QLatin1Char('/')) ? 1 : 0) +
                QStringLiteral("/identity/v1/grants"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (const QByteArray secret = identitySecret(); !secret.isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("X-Identity-Secret"), secret);
    }
    // In milliseconds: a transfer that stalls for 30 seconds is aborted, finishes with an error
    // and so gives none.
    request.setTransferTimeout(30'000);
    const QJsonObject body{{QStringLiteral("provider"), providerName(provider)},
                           {QStringLiteral("app_id"), appID},
                           {QStringLiteral("subject"), subject},
                           {QStringLiteral("name"), subject},
                           {QStringLiteral("state"), state}};
    QNetworkReply *reply = network().post(request, QJsonDocument(body).toJson());
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        // The reply is still emitting its signal here, so its deletion is left to the event loop.
        reply->deleteLater();
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        // A body that is not a JSON object parses to an empty one and counts as a failure. A field
        // missing from a non-empty answer becomes an empty string in the Grant.
        if (reply->error() != QNetworkReply::NoError || answer.isEmpty()) {
            done(std::nullopt);
            return;
        }
        done(Grant{
            .code = answer.value(QStringLiteral("code")).toString(),
            .idToken = answer.value(QStringLiteral("id_token")).toString(),
            .accessToken = answer.value(QStringLiteral("access_token")).toString(),
            .refreshToken = answer.value(QStringLiteral("refresh_token")).toString(),
        });
    });
}

bool authorize(const ConsentRequest &request, const QString &state,
               std::function<void(Authorization)> done) {
    const std::shared_ptr<ConsentPresenter> presenter = ConsentPresenter::installed();
    if (!presenter) {
        return false;
    }
    presenter->presentConsent(
        request, [request, state, done = std::move(done)](const ConsentAnswer &answer) {
            switch (answer.choice) {
            case ConsentChoice::noAnswer:
                return;
            case ConsentChoice::cancel:
            case ConsentChoice::deny:
                done(Authorization{.choice = answer.choice});
                return;
            case ConsentChoice::approve:
                break;
            }
            // `done` also runs when the server gives nothing: the choice stays approve, and
            // callers tell the failure by the missing grant, so they have to check both.
            IdentityServer::grant(request.provider, request.appID, answer.accountName, state,
                                  [answer, done](std::optional<Grant> grant) {
                                      done(Authorization{.choice = ConsentChoice::approve,
                                                         .accountName = answer.accountName,
                                                         .grant = std::move(grant)});
                                  });
        });
    return true;
}

QString randomState() {
    QString text;
    for (int index = 0; index < 4; ++index) {
        // Each round adds 32 random bits as exactly 8 digits, padded with zeros: 0x1f becomes
        // "0000001f". Without the padding the length would vary.
        text += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16,
                                         QLatin1Char('0'));
    }
    return text;
}

} // namespace Platform::ProviderApps
