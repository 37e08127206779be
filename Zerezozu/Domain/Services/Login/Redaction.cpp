/*
 * Rebuilds a URL as log text, item by item, so that secret values can be swapped out while item
 * order and harmless values stay readable.
 */
#include "Zerezozu/Domain/Services/Login/Redaction.h"

#include <QStringList>
#include <QUrlQuery>

namespace Redaction {

bool isSecretName(const QString &name) {
    static const QStringList names{QStringLiteral("code"),          QStringLiteral("auth_code"),
                                   QStringLiteral("id_token"),      QStringLiteral("access_token"),
                                   QStringLiteral("refresh_token"), QStringLiteral("session_id"),
                                   QStringLiteral("token")};
    // The whole name must match, in any letter case: "Token" is secret, "tokens" is not.
    return names.contains(name, Qt::CaseInsensitive);
}

QString redactedURL(const QUrl &url) {
    if (!url.hasQuery()) {
        return url.toString(QUrl::FullyEncoded);
    }
    QStringList items;
    for (const auto &[name, value] : QUrlQuery(url).queryItems(QUrl::FullyEncoded)) {
        items << name + QLatin1Char('=') +
                     (isSecretName(name) ? QStringLiteral("<redacted>") : value);
    }
    // Query and fragment are cut from the base because both are appended again:
    // "?code=42&lang=en#top" loses only the 42.
    QString text = url.toString(QUrl::FullyEncoded | QUrl::RemoveQuery | QUrl::RemoveFragment) +
                   QLatin1Char('?') + items.join(QLatin1Char('&'));
    if (url.hasFragment()) {
        text += QLatin1Char('#') + url.fragment(QUrl::FullyEncoded);
    }
    return text;
}

} // namespace Redaction
