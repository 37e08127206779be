#include "Platform/UrlOpener/UrlOpener.h"

#include "Platform/UrlOpener/DesktopUrlOpener.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>

namespace Platform {

UrlOpener::~UrlOpener() = default;

bool UrlOpener::isOpenable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
           !url.host().isEmpty();
}

bool UrlOpener::isMailAddress(const QString &address) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^[A-Za-z0-9.!#$'*+/=^_`{|}~-]{1,64}@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)+$)"));
    return address.size() <= 254 && pattern.match(address).hasMatch();
}

bool UrlOpener::isMailLink(const QUrl &url) {
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("mailto") ||
        !url.authority().isEmpty() || url.hasFragment() ||
        !isMailAddress(url.path(QUrl::FullyEncoded))) {
        return false;
    }
    QSet<QString> fields;
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyEncoded)) {
        if ((key != QLatin1String("subject") && key != QLatin1String("body")) ||
            fields.contains(key)) {
            return false;
        }
        fields.insert(key);
    }
    return true;
}

std::shared_ptr<UrlOpener> liveUrlOpener() {
    static const std::shared_ptr<UrlOpener> desktop = std::make_shared<DesktopUrlOpener>();
    return desktop;
}

UrlOpener &urlOpener() {
    return *ZerezozuCore::ServiceSlot<UrlOpener>::installedOr(&liveUrlOpener);
}

} // namespace Platform
