/*
 * Carries an Alipay sign-in in two halves. service() takes the app identifier and state from the
 * authorization URL, asks for consent and sends the outcome back to the app as a callback URL;
 * processAuthResult() turns such a URL into a response. The completion given to service() is used
 * only when the request is refused or nothing could be shown. Once consent is shown, the outcome
 * reaches a completion only if the app passes the callback URL to processAuthResult(). Completions
 * run on the global thread pool, so callers must return to their own thread themselves.
 */
#include "Platform/ProviderApps/AlipayClient.h"

#include "Platform/ProviderApps/ProviderApp.h"

#include <QStringList>
#include <QThreadPool>
#include <QUrlQuery>
#include <utility>

namespace Platform::ProviderApps {

namespace {

// The library answers on a thread of its own.
void complete(AlipayCompletion completion, std::optional<AlipayResponse> response) {
    if (!completion) {
        return;
    }
    // Both values are moved into the task, because it may run after the caller has returned.
    QThreadPool::globalInstance()->start(
        [completion = std::move(completion), response = std::move(response)] {
            completion(response);
        });
}

} // namespace

QString AlipayResponse::description() const {
    QStringList entries;
    for (auto entry = result.cbegin(); entry != result.cend(); ++entry) {
        // The key stays visible, so the text still shows whether a code came back. The map is
        // sorted by key, which puts auth_code ahead of state.
        const bool secret = entry.key() == QLatin1String("auth_code");
        entries << entry.key() + QStringLiteral("=") +
                       (secret ? QStringLiteral("<redacted>") : entry.value().toString());
    }
    return QStringLiteral("<AlipayResponse resultCode=%1 result={%2}>")
        .arg(resultCode)
        .arg(entries.join(QStringLiteral(", ")));
}

AlipayClient &AlipayClient::shared() {
    static AlipayClient client;
    return client;
}

void AlipayClient::service(int kind, const QVariantMap &parameters, AlipayCompletion completion) {
    // The URL sits one level down, inside the bizParams map. A missing map or entry gives an empty
    // URL, thus an empty app identifier, which the check below refuses.
    const QUrl authorizationURL(
        parameters.value(bizParamsKey).toMap().value(QStringLiteral("url")).toString());
    const QString scheme = parameters.value(schemeKey).toString();
    const QUrlQuery query(authorizationURL);
    const QString appID = query.queryItemValue(QStringLiteral("app_id"));
    const QString state = query.queryItemValue(QStringLiteral("state"));
    // Refused before any consent is asked. Without a scheme there would be no address to send an
    // answer to, so this case has to use the completion.
    if (kind != authorizationService || scheme.isEmpty() || appID.isEmpty()) {
        complete(std::move(completion), AlipayResponse{.resultCode = 4000});
        return;
    }
    const bool shown = authorize(
        {.provider = Provider::alipay,
         .appID = appID,
         .scope = query.queryItemValue(QStringLiteral("scope"))},
        state, [scheme, state](const Authorization &authorization) {
            QUrlQuery answer;
            // Success needs both the approval and a grant to take the code from. An approval
            // without a grant ends as 4000, like a denial, and only a cancel gives 6001.
            if (authorization.choice == ConsentChoice::approve && authorization.grant) {
                answer.addQueryItem(QStringLiteral("resultCode"), QStringLiteral("0"));
                answer.addQueryItem(QStringLiteral("auth_code"), authorization.grant->code);
            } else {
                answer.addQueryItem(QStringLiteral("resultCode"),
                                    authorization.choice == ConsentChoice::cancel
                                        ? QStringLiteral("6001")
                                        : QStringLiteral("4000"));
            }
            // The state goes back as it came, so the app can match the answer to its request; an
            // empty one is left out.
            if (!state.isEmpty()) {
                answer.addQueryItem(QStringLiteral("state"), state);
            }
            QUrl url;
            url.setScheme(scheme);
            url.setHost(QStringLiteral("apmqpdispatch"));
            url.setQuery(answer);
            openInApp(url);
        });
    // No response at all, unlike the 4000 above, tells the caller that nothing was shown.
    if (!shown) {
        complete(std::move(completion), std::nullopt);
    }
}

void AlipayClient::processAuthResult(const QUrl &url, AlipayCompletion completion) {
    const QUrlQuery query(url);
    bool isNumber = false;
    const int resultCode = query.queryItemValue(QStringLiteral("resultCode")).toInt(&isNumber);
    // A missing resultCode reads as an empty string, which is no number either, so a URL that is
    // not an answer yields no response.
    if (!isNumber) {
        complete(std::move(completion), std::nullopt);
        return;
    }
    AlipayResponse response{.resultCode = resultCode};
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        // The code already has its own field, so it is kept out of the dictionary. If another key
        // appears twice, the later value wins.
        if (key != QLatin1String("resultCode")) {
            response.result.insert(key, value);
        }
    }
    complete(std::move(completion), std::move(response));
}

} // namespace Platform::ProviderApps
