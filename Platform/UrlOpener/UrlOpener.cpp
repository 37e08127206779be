#include "Platform/UrlOpener/UrlOpener.h"

#include "Platform/UrlOpener/DesktopUrlOpener.h"
#include "ZerezozuCore/ServiceSlot.h"

namespace Platform {

UrlOpener::~UrlOpener() = default;

bool UrlOpener::isOpenable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
           !url.host().isEmpty();
}

std::shared_ptr<UrlOpener> liveUrlOpener() {
    static const std::shared_ptr<UrlOpener> desktop = std::make_shared<DesktopUrlOpener>();
    return desktop;
}

UrlOpener &urlOpener() {
    return *ZerezozuCore::ServiceSlot<UrlOpener>::installedOr(&liveUrlOpener);
}

} // namespace Platform
