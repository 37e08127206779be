#pragma once

#include "Zerezozu/Domain/Models/Region.h"

#include <QString>
#include <QUrl>
#include <optional>

// The backend's two regional base addresses: scheme, host and optionally a port, with no path
// and no trailing slash. They are configuration of the build (a placeholder that reaches no
// real host unless the build sets them); WHEELWISE_BACKEND_URL replaces both, and
// WHEELWISE_BACKEND_URL_GLOBAL and WHEELWISE_BACKEND_URL_CN each one, so a local backend can
// stand in for either edition.
struct ZerezozuEnv {
    // As configured; checked when a request is built (isValidBaseURL).
    QString globalAPIHost;
    QString cnAPIHost;

    // The build's addresses.
    static ZerezozuEnv fromBuild();
    // The build's addresses with the environment's replacements applied.
    static ZerezozuEnv fromEnvironment();

    // The base address of the region; none stands for the resolver's current region. Invalid
    // (an empty QUrl) when the configured text is no base address: then no request goes out.
    QUrl baseURL(std::optional<Region> region) const;

    // An absolute https address of a host, or an http one of this machine (a local backend;
    // WebAddress::isAllowed), without path, query, fragment or user.
    static bool isValidBaseURL(const QUrl &url);
};
