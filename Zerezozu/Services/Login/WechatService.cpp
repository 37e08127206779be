/*
 * Declines every callback, but passes decision URLs on to openURLHandler and returns its answer.
 */
#include "Zerezozu/Services/Login/WechatService.h"

#include "Zerezozu/Utilities/Log.h"

WechatService &WechatService::shared() {
    static WechatService service;
    return service;
}

void WechatService::setup() {}

bool WechatService::handle(const QUrl &) {
    return false;
}

bool WechatService::handle(const UserActivity &) {
    return false;
}

QString WechatService::description() const {
    return QStringLiteral("WechatService");
}

bool WechatService::openZerezozuURL(const QUrl &url) {
    // Query and fragment are cut from the log line only; the handler gets the whole URL.
    Log::info("Opening decision URL: " + url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment));
    if (!openURLHandler) {
        return false;
    }
    return openURLHandler(url);
}
