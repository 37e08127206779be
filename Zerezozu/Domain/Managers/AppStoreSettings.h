#pragma once

#include "Platform/Defaults/UserDefaults.h"

#include <QString>
#include <QUrl>
#include <string_view>

// Where the app lives in the App Store: the store's web host and the app's store identifier.
// Both are settings of the standard defaults (plain text values), so a build for another store
// listing needs no code change; a missing or malformed value falls back to the built-in one.
struct AppStoreSettings {
    static constexpr std::string_view hostKey = "com.larkfen.zerezozu.settings.app_store_host";
    static constexpr std::string_view appIdentifierKey =
        "com.larkfen.zerezozu.settings.app_store_id";

    static constexpr std::string_view defaultHost = "apps.apple.com";
    // A placeholder until the app's listing exists; set the setting for a real listing.
    static constexpr std::string_view defaultAppIdentifier = "0000000000";

    QString host = QString::fromLatin1(defaultHost.data(), qsizetype(defaultHost.size()));
    QString appIdentifier =
        QString::fromLatin1(defaultAppIdentifier.data(), qsizetype(defaultAppIdentifier.size()));

    // The settings as stored. A host must be a plain host name and an identifier all digits;
    // anything else is logged and replaced by the default, so a setting can never turn the
    // address into one of another form.
    static AppStoreSettings load(const Platform::UserDefaults &userDefaults);

    // https://<host>/app/id<identifier>?mt=8&action=write-review
    QUrl writeReviewUrl() const;

    static bool isValidHost(const QString &host);
    static bool isValidAppIdentifier(const QString &identifier);
};
