#pragma once

#include <QUrl>
#include <memory>

namespace Platform {

// Opens addresses outside the app. Only web addresses (http and https, with a host) are ever
// opened: an address that came from outside must not be able to start some other handler of
// the desktop (a local file, a program's own scheme). Main thread only.
class UrlOpener {
public:
    UrlOpener() = default;
    UrlOpener(const UrlOpener &) = delete;
    UrlOpener &operator=(const UrlOpener &) = delete;
    virtual ~UrlOpener();

    // False when the address was refused or could not be handed to the desktop.
    virtual bool open(const QUrl &url) = 0;

    // Whether open() accepts the address at all.
    static bool isOpenable(const QUrl &url);
};

// The process-wide opener: the one installed in its ServiceSlot (the app container's), else the
// live one.
UrlOpener &urlOpener();

// The DesktopUrlOpener of this process, made on first use.
std::shared_ptr<UrlOpener> liveUrlOpener();

} // namespace Platform
