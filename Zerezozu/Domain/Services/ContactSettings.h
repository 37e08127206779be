#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Models/Region.h"

#include <QString>
#include <QUrl>
#include <string_view>
#include <vector>

// Where the user reaches the makers: the support mailbox of the feedback mail, the public beta
// invitation and the product's accounts on the social networks of each region. All are settings
// of the standard defaults (plain text values) under "com.larkfen.zerezozu.settings.", so a
// build for another listing needs no code change; a missing or malformed value falls back to the
// built-in one, so a setting can never turn an address into one of another form.
struct ContactSettings {
    static constexpr std::string_view supportMailKey = "com.larkfen.zerezozu.settings.support_mail";
    static constexpr std::string_view betaTestKey = "com.larkfen.zerezozu.settings.beta_test_url";
    static constexpr std::string_view defaultSupportMail = "support@larkfen.com";
    static constexpr std::string_view defaultBetaTest = "https://wheelwise.larkfen.com/beta";

    QString supportMail =
        QString::fromLatin1(defaultSupportMail.data(), qsizetype(defaultSupportMail.size()));
    QUrl betaTestURL =
        QUrl(QString::fromLatin1(defaultBetaTest.data(), qsizetype(defaultBetaTest.size())));

    static ContactSettings
    load(const Platform::UserDefaults &userDefaults = Platform::UserDefaults::standard());

    // One plain address: local part, "@", a host name; no spaces, commas, "?" or other mailto
    // syntax.
    static bool isValidMailAddress(const QString &address);
    // An https address with a host.
    static bool isValidWebAddress(const QUrl &url);
};

// The social networks the settings screen links to.
enum class SocialNetwork { douyin, kwai, rednote, tiktok, x };

// The product's account on one network: the profile page and the handle shown beside it.
struct SocialAccount {
    SocialNetwork network;
    QString handle; // without the at sign
    QUrl profileURL;
};

namespace SocialAccounts {

// "douyin", "kwai", "rednote", "tiktok", "x".
std::string_view rawValue(SocialNetwork network);
// The networks of a region, in the order the settings screen lists them: Douyin, Kwai and
// RedNote in the Chinese edition, TikTok and X in the global one.
std::vector<SocialNetwork> networks(Region region);
// "com.larkfen.zerezozu.settings.social.<network>_url" and "….<network>_handle"; the Chinese
// edition's three networks share the handle "com.larkfen.zerezozu.settings.social.cn_handle".
std::string handleKey(SocialNetwork network);
std::string profileKey(SocialNetwork network);
// The region's accounts as configured, in the order of networks().
std::vector<SocialAccount>
accounts(Region region,
         const Platform::UserDefaults &userDefaults = Platform::UserDefaults::standard());

} // namespace SocialAccounts
