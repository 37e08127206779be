/*
 * Maps each sign-in type to its image, tint flag and titles through one switch, with translated
 * texts looked up at the time of the call.
 */
#include "Zerezozu/Interface/UI/Login/AuthTypePresentation.h"

#include <QCoreApplication>

AuthTypePresentation AuthTypePresentation::of(AuthType type) {
    switch (type) {
    case AuthType::wechat:
        //% "Sign in with WeChat"
        return {QStringLiteral("login_type_wechat"), false, qtTrId("login_wechat"),
                //% "WeChat"
                qtTrId("social_wechat")};
    case AuthType::alipay:
        //% "Sign in with Alipay"
        return {QStringLiteral("login_type_alipay"), false, qtTrId("login_alipay"),
                //% "Alipay"
                qtTrId("social_alipay")};
    // The row title here is a literal and stays the same in every language, while the login title
    // is translated.
    case AuthType::apple:
        //% "Sign in with Apple"
        return {QStringLiteral("login_type_apple"), true, qtTrId("login_apple"),
                QStringLiteral("Apple")};
    case AuthType::google:
        //% "Sign in with Google"
        return {QStringLiteral("login_type_google"), false, qtTrId("login_google"),
                QStringLiteral("Google")};
    // Types without a case of their own get a general user image and empty titles.
    default:
        return {QStringLiteral("common_user"), false, QString(), QString()};
    }
}
