#include "Platform/UrlOpener/UrlOpener.h"

#include "Platform/UrlOpener/DesktopUrlOpener.h"

#include <utility>

namespace Platform {

namespace {

UrlOpener *&installedOpener() {
    static UrlOpener *opener = nullptr;
    return opener;
}

} // namespace

UrlOpener::~UrlOpener() = default;

bool UrlOpener::isOpenable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
           !url.host().isEmpty();
}

UrlOpener &urlOpener() {
    if (UrlOpener *installed = installedOpener()) {
        return *installed;
    }
    static DesktopUrlOpener fallback;
    return fallback;
}

UrlOpener *setUrlOpener(UrlOpener *opener) {
    return std::exchange(installedOpener(), opener);
}

} // namespace Platform
