#include "Platform/UrlOpener/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QLoggingCategory>

namespace Platform {

namespace {

Q_LOGGING_CATEGORY(lcUrlOpener, "wheelwise.urlopener")

} // namespace

bool DesktopUrlOpener::open(const QUrl &url) {
    if (!isOpenable(url)) {
        qCWarning(lcUrlOpener) << "Refused to open an address that is not a web address:"
                               << url.scheme();
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace Platform
