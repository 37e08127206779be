/*
 * Builds the provider identifiers in one pass from the given defaults, with a built-in fallback
 * for each. The result is a snapshot: WechatService and QQService keep what they read when they
 * are constructed, so a setting changed later does not reach them.
 */
#include "Zerezozu/Domain/Services/Login/SignInSettings.h"

#include <string>

SignInSettings SignInSettings::fromDefaults(const Platform::UserDefaults &userDefaults) {
    // Adds the shared key prefix, so "qq_app_id" is looked up as
    // "com.larkfen.zerezozu.settings.qq_app_id". An empty stored text counts as unset, so a
    // setting cannot be blanked on purpose.
    const auto setting = [&userDefaults](const char *name, const char *fallback) {
        const std::optional<std::string> stored =
            userDefaults.string(std::string("com.larkfen.zerezozu.settings.") + name);
        return stored && !stored->empty() ? QString::fromStdString(*stored)
                                          : QString::fromUtf8(fallback);
    };
    return SignInSettings{
        .wechatAppID = setting("wechat_app_id", "wx0wheelwise0local"),
        .wechatUniversalLink = setting("wechat_universal_link",
                                       "https://wheelwise.larkfen.com/wechat-universal-link/"),
        .wechatCustomerServiceCorpID = setting("wechat_customer_service_corp_id", "ww0larkfen"),
        .wechatCustomerServiceURL =
            QUrl(setting("wechat_customer_service_url", "https://wheelwise.larkfen.cn/contact")),
        .alipayAppID = setting("alipay_app_id", "2021000000000001"),
        .alipayAuthHost = setting("alipay_auth_host", "auth.alipay.wheelwise.invalid"),
        .qqAppID = setting("qq_app_id", "1100000001"),
        .googleClientID = setting("google_client_id", "wheelwise-local.apps.googleusercontent.com"),
        .appleClientID = setting("apple_client_id", "com.larkfen.zerezozu"),
    };
}
