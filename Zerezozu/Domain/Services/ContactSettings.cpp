/*
 * Resolves the contact addresses and social accounts from the user defaults, where a usable
 * setting replaces the built-in value field by field and a malformed one is logged and skipped.
 * Both loaders follow one path: the text is read and trimmed, an empty result counts as not set,
 * and the rest must pass a check before it overwrites the default already in place. No result is
 * kept between calls, so each call asks the defaults again. The warnings name the kind of setting
 * but leave out the rejected text.
 */
#include "Zerezozu/Domain/Services/ContactSettings.h"

#include "Platform/UrlOpener/UrlOpener.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <QRegularExpression>
#include <array>

namespace {

// Gives an empty string both for a missing key and for a value of blanks only, so the callers need
// a single isEmpty() test for "not set".
QString trimmedSettingText(const Platform::UserDefaults &userDefaults, std::string_view key) {
    const std::optional<std::string> value = userDefaults.string(key);
    return value ? QString::fromStdString(*value).trimmed() : QString();
}

// Passes the length along because a string_view need not end in a null character.
QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The views point at string literals, which live as long as the program, so the table owns no
// text.
struct BuiltInAccount {
    SocialNetwork network;
    std::string_view handle;
    std::string_view profile;
};

// Placeholders until the accounts exist; set the settings for the real ones.
constexpr std::array builtInAccounts{
    BuiltInAccount{SocialNetwork::douyin, "wheelwise", "https://www.douyin.com/user/wheelwise"},
    BuiltInAccount{SocialNetwork::kwai, "wheelwise", "https://www.kuaishou.com/profile/wheelwise"},
    BuiltInAccount{SocialNetwork::rednote, "wheelwise",
                   "https://www.xiaohongshu.com/user/profile/wheelwise"},
    BuiltInAccount{SocialNetwork::tiktok, "wheelwise.app", "https://www.tiktok.com/@wheelwise.app"},
    BuiltInAccount{SocialNetwork::x, "wheelwiseapp", "https://x.com/wheelwiseapp"},
};

// A network without a row gets the first entry, so a new enumerator needs its own row to show its
// own account. The reference points into the static table and stays valid.
const BuiltInAccount &builtIn(SocialNetwork network) {
    for (const BuiltInAccount &account : builtInAccounts) {
        if (account.network == network) {
            return account;
        }
    }
    return builtInAccounts.front();
}

// Decides only which handle key applies. The list for the region comes from networks(), so a
// network added to the Chinese edition has to be entered in both places.
bool isChinese(SocialNetwork network) {
    return network == SocialNetwork::douyin || network == SocialNetwork::kwai ||
           network == SocialNetwork::rednote;
}

} // namespace

bool ContactSettings::isValidMailAddress(const QString &address) {
    return Platform::UrlOpener::isMailAddress(address);
}

// QUrl lowercases the scheme when it parses, so "HTTPS" passes as well. User info is refused
// because text before an "@" can look like the host while the real host follows it.
bool ContactSettings::isValidWebAddress(const QUrl &url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.userInfo().isEmpty();
}

ContactSettings ContactSettings::load(const Platform::UserDefaults &userDefaults) {
    // Starts with the built-in values from the member initialisers; a setting that is absent or
    // refused leaves them untouched.
    ContactSettings settings;
    if (const QString mail = trimmedSettingText(userDefaults, supportMailKey); !mail.isEmpty()) {
        if (isValidMailAddress(mail)) {
            settings.supportMail = mail;
        } else {
            Log::warn(QStringLiteral("Ignoring the support mail setting, not a mail address"));
        }
    }
    if (const QString beta = trimmedSettingText(userDefaults, betaTestKey); !beta.isEmpty()) {
        // Strict mode turns a malformed text into an invalid URL, where the default tolerant mode
        // would try to repair it, for example by encoding a space.
        if (const QUrl url(beta, QUrl::StrictMode); isValidWebAddress(url)) {
            settings.betaTestURL = url;
        } else {
            Log::warn(QStringLiteral("Ignoring the beta test setting, not an https address"));
        }
    }
    return settings;
}

namespace SocialAccounts {

// These words become part of the settings keys, so changing one cuts off the values already stored
// under the old key.
std::string_view rawValue(SocialNetwork network) {
    switch (network) {
    case SocialNetwork::douyin:
        return "douyin";
    case SocialNetwork::kwai:
        return "kwai";
    case SocialNetwork::rednote:
        return "rednote";
    case SocialNetwork::tiktok:
        return "tiktok";
    case SocialNetwork::x:
        return "x";
    }
    return "x";
}

std::vector<SocialNetwork> networks(Region region) {
    if (region == Region::cn) {
        return {SocialNetwork::douyin, SocialNetwork::kwai, SocialNetwork::rednote};
    }
    return {SocialNetwork::tiktok, SocialNetwork::x};
}

// For kwai this ends in "cn_handle", for tiktok in "tiktok_handle". One stored "cn_handle"
// therefore changes three accounts at once, while their profile pages keep separate keys.
std::string handleKey(SocialNetwork network) {
    const std::string prefix = "com.larkfen.zerezozu.settings.social.";
    return isChinese(network) ? prefix + "cn_handle"
                              : prefix + std::string(rawValue(network)) + "_handle";
}

std::string profileKey(SocialNetwork network) {
    return "com.larkfen.zerezozu.settings.social." + std::string(rawValue(network)) + "_url";
}

// Handle and profile are overridden independently: with only "tiktok_url" set, the account keeps
// the handle "wheelwise.app" beside the new page.
std::vector<SocialAccount> accounts(Region region, const Platform::UserDefaults &userDefaults) {
    // A handle is shown as text only; it may not carry line breaks or be of any length.
    static const QRegularExpression handlePattern(QStringLiteral(R"(^[^\s@]{1,64}$)"));
    std::vector<SocialAccount> result;
    for (const SocialNetwork network : networks(region)) {
        const BuiltInAccount &fallback = builtIn(network);
        SocialAccount account{network, latin1(fallback.handle), QUrl(latin1(fallback.profile))};
        if (const QString handle = trimmedSettingText(userDefaults, handleKey(network));
            !handle.isEmpty()) {
            // Whitespace inside the text, an "@" anywhere or more than 64 characters refuse it:
            // "@name" falls back, "name" is taken. Trimming first matters, as "$" would also match
            // before a final line break.
            if (handlePattern.match(handle).hasMatch()) {
                account.handle = handle;
            } else {
                Log::warn(QStringLiteral("Ignoring the social handle setting, not a handle"));
            }
        }
        if (const QString profile = trimmedSettingText(userDefaults, profileKey(network));
            !profile.isEmpty()) {
            if (const QUrl url(profile, QUrl::StrictMode);
                ContactSettings::isValidWebAddress(url)) {
                account.profileURL = url;
            } else {
                Log::warn(
                    QStringLiteral("Ignoring the social profile setting, not an https address"));
            }
        }
        result.push_back(std::move(account));
    }
    return result;
}

} // namespace SocialAccounts
