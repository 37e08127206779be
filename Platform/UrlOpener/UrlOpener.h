#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>
#include <memory>

namespace Platform {

// Opens addresses outside the app. Only web addresses (http and https, with a host) are ever
// opened: an address that came from outside must not be able to start some other handler of
// the desktop (a local file, a program's own scheme). Mail links have an operation of their
// own, so that a web address can never become one. Main thread only; the main thread never
// waits on the desktop: each operation resolves once the desktop's answer is in.
class UrlOpener {
public:
    UrlOpener() = default;
    UrlOpener(const UrlOpener &) = delete;
    UrlOpener &operator=(const UrlOpener &) = delete;
    virtual ~UrlOpener();

    // False when the address was refused, or no program of the desktop took it.
    virtual QCoro::Task<bool> open(QUrl url) = 0;

    // Hands a mail link to the desktop's mail handler, which opens a new message for the user
    // to check and send. False when the link was refused, or no program of the desktop took it.
    virtual QCoro::Task<bool> openMailLink(QUrl url) = 0;

    // Whether open() accepts the address at all.
    static bool isOpenable(const QUrl &url);
    // Whether openMailLink() accepts the link: "mailto:" with one plain address and no other
    // fields than "subject" and "body" (each at most once), no fragment.
    static bool isMailLink(const QUrl &url);
    // One plain mail address: local part, "@", a host name; no spaces, commas, "?", "%" or
    // other mailto syntax.
    static bool isMailAddress(const QString &address);
};

// The process-wide opener: the one installed in its ServiceSlot (the app container's), else the
// live one.
UrlOpener &urlOpener();

// The DesktopUrlOpener of this process, made on first use.
std::shared_ptr<UrlOpener> liveUrlOpener();

} // namespace Platform
