#include "Zerezozu/Domain/Managers/AppStoreSettings.h"

#include "Zerezozu/Domain/Utilities/Log.h"

#include <QRegularExpression>

namespace {

QString settingText(const Platform::UserDefaults &userDefaults, std::string_view key) {
    const std::optional<std::string> value = userDefaults.string(key);
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

bool AppStoreSettings::isValidHost(const QString &host) {
    // Dot-separated labels of letters, digits and inner hyphens: no port, user, path or query.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$)"));
    return host.size() <= 253 && pattern.match(host).hasMatch();
}

bool AppStoreSettings::isValidAppIdentifier(const QString &identifier) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,20}$"));
    return pattern.match(identifier).hasMatch();
}

AppStoreSettings AppStoreSettings::load(const Platform::UserDefaults &userDefaults) {
    AppStoreSettings settings;
    if (const QString host = settingText(userDefaults, hostKey); !host.isEmpty()) {
        if (isValidHost(host)) {
            settings.host = host;
        } else {
            Log::warn(QStringLiteral("Ignoring the App Store host setting, not a host name"));
        }
    }
    if (const QString identifier = settingText(userDefaults, appIdentifierKey);
        !identifier.isEmpty()) {
        if (isValidAppIdentifier(identifier)) {
            settings.appIdentifier = identifier;
        } else {
            Log::warn(QStringLiteral("Ignoring the App Store identifier setting, not a number"));
        }
    }
    return settings;
}

QUrl AppStoreSettings::writeReviewUrl() const {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/app/id") + appIdentifier);
    url.setQuery(QStringLiteral("mt=8&action=write-review"));
    return url;
}
