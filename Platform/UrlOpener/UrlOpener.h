#pragma once

#include <QUrl>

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

// The process-wide opener. Until one is installed, a DesktopUrlOpener.
UrlOpener &urlOpener();

// Installs (or, with nullptr, removes) the process-wide opener and returns the one installed
// before (nullptr for none). The caller keeps ownership and keeps it alive while it is installed.
UrlOpener *setUrlOpener(UrlOpener *opener);

} // namespace Platform
