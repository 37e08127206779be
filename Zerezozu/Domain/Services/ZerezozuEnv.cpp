/*
 * Works out the backend address for a region, starting from texts compiled in and letting
 * environment variables replace them. The texts are kept unchecked until baseURL() parses and
 * validates the chosen one, so a bad setting shows up there as an empty QUrl and not at start.
 */
#include "Zerezozu/Domain/Services/ZerezozuEnv.h"

#include "Platform/UrlOpener/WebAddress.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"

#include <QByteArray>
#include <QtGlobal>

#ifndef WHEELWISE_BACKEND_GLOBAL_HOST
#define WHEELWISE_BACKEND_GLOBAL_HOST "https://api.wheelwise.invalid"
#endif
#ifndef WHEELWISE_BACKEND_CN_HOST
#define WHEELWISE_BACKEND_CN_HOST "https://api-cn.wheelwise.invalid"
#endif

namespace {

// The first of the variables that is set and not empty; one trailing slash is forgiven.
std::optional<QString> environmentURL(const char *specific, const char *common) {
    // The specific variable comes first, so it wins over the common one for its region.
    for (const char *name : {specific, common}) {
        QString value = qEnvironmentVariable(name).trimmed();
        if (value.isEmpty()) {
            continue;
        }
        if (value.endsWith(QLatin1Char('/'))) {
            value.chop(1);
        }
        return value;
    }
    return std::nullopt;
}

} // namespace

ZerezozuEnv ZerezozuEnv::fromBuild() {
    return ZerezozuEnv{
        .globalAPIHost = QStringLiteral(WHEELWISE_BACKEND_GLOBAL_HOST),
        .cnAPIHost = QStringLiteral(WHEELWISE_BACKEND_CN_HOST),
    };
}

ZerezozuEnv ZerezozuEnv::fromEnvironment() {
    ZerezozuEnv env = fromBuild();
    if (auto global = environmentURL("WHEELWISE_BACKEND_URL_GLOBAL", "WHEELWISE_BACKEND_URL")) {
        env.globalAPIHost = *global;
    }
    if (auto cn = environmentURL("WHEELWISE_BACKEND_URL_CN", "WHEELWISE_BACKEND_URL")) {
        env.cnAPIHost = *cn;
    }
    return env;
}

QUrl ZerezozuEnv::baseURL(std::optional<Region> region) const {
    const Region chosen = region ? *region : RegionResolver::shared().region();
    // StrictMode makes a malformed text an invalid URL instead of letting Qt repair it.
    const QUrl url(chosen == Region::cn ? cnAPIHost : globalAPIHost, QUrl::StrictMode);
    return isValidBaseURL(url) ? url : QUrl();
}

bool ZerezozuEnv::isValidBaseURL(const QUrl &url) {
    return WebAddress::isAllowed(url) && url.path().isEmpty() && !url.hasQuery() &&
           !url.hasFragment() && url.userInfo().isEmpty();
}
