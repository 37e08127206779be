#pragma once

#include <QHostAddress>
#include <QString>
#include <QUrl>

// Header only; whoever includes it links Qt Network (QHostAddress).

// Addresses that come from outside the app and that it sends requests to or hands to the
// desktop: the backend's and the identity server's base addresses (a build setting or the
// environment) and the share links the backend answers with. Only https is taken, and plain http
// only to this machine, where the local backend runs: a link with any other scheme ("file:" above
// all, which the desktop's share sheet would open or attach to a mail) is refused.
namespace WebAddress {

// 127.0.0.0/8, ::1 (with or without brackets) or "localhost", in any case.
inline bool isLoopbackHost(const QString &host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    QString address = host;
    if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']'))) {
        address = address.mid(1, address.size() - 2);
    }
    const QHostAddress parsed(address);
    return !parsed.isNull() && parsed.isLoopback();
}

// An absolute https address of a host, or an http one of a loopback host.
inline bool isAllowed(const QUrl &url) {
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https")) {
        return true;
    }
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

} // namespace WebAddress
