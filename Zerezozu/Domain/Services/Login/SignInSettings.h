#pragma once

#include "Platform/Defaults/UserDefaults.h"

#include <QString>
#include <QUrl>

// The app's identifiers with the sign-in and messenger providers. Each is a setting of the
// standard defaults ("com.larkfen.zerezozu.settings.<name>") that falls back to the local
// identity server's defaults when unset or empty.
struct SignInSettings {
    QString wechatAppID;
    // "https://", the app-link host and "/wechat-universal-link/".
    QString wechatUniversalLink;
    QString wechatCustomerServiceCorpID;
    QUrl wechatCustomerServiceURL;
    QString alipayAppID;
    QString alipayAuthHost;
    QString qqAppID;
    QString googleClientID;
    QString appleClientID;

    static SignInSettings
    fromDefaults(const Platform::UserDefaults &userDefaults = Platform::UserDefaults::standard());
};
