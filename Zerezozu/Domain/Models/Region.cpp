/*
 * Decides which regional edition applies and where its website is found. A locale, given as
 * identifier text or as a QLocale, is reduced to region and script codes, and regionFromLocale
 * turns those into a Region. The Region then selects a defaults key and a built-in address, and
 * websiteURL uses the stored address only if it passes a strict check. JSON coding goes through
 * rawValue and regionFromRawValue, which must stay exact inverses of each other.
 */
#include "Zerezozu/Domain/Models/Region.h"

#include "Zerezozu/Domain/Utilities/Log.h"

#include <QStringList>
#include <algorithm>
#include <cctype>
#include <vector>

std::string_view rawValue(Region region) {
    switch (region) {
    case Region::cn:
        return "cn";
    case Region::global:
        return "global";
    }
    return "global"; // unreachable: every case returns
}

std::optional<Region> regionFromRawValue(std::string_view rawValue) {
    if (rawValue == "cn") {
        return Region::cn;
    }
    if (rawValue == "global") {
        return Region::global;
    }
    return std::nullopt;
}

namespace {

// True for empty text as well, so a caller has to test the length too.
bool isAlphabetic(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

bool isDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

RegionLocale RegionLocale::fromIdentifier(std::string_view identifier) {
    // Cuts at the first dot or at sign, so "zh_CN.UTF-8" becomes "zh_CN". With neither present,
    // find_first_of gives npos and substr keeps the whole text.
    identifier = identifier.substr(0, identifier.find_first_of(".@"));
    std::vector<std::string_view> subtags;
    while (!identifier.empty()) {
        const std::size_t end = identifier.find_first_of("_-");
        subtags.push_back(identifier.substr(0, end));
        // The last subtag needs its own case: npos + 1 wraps to 0, so substr would return the same
        // text again and the loop would not end.
        identifier =
            end == std::string_view::npos ? std::string_view() : identifier.substr(end + 1);
    }
    RegionLocale locale;
    // The first subtag is the language; a script has four letters, a region two letters or three
    // digits, in this order after it.
    for (std::size_t index = 1; index < subtags.size(); ++index) {
        const std::string_view subtag = subtags[index];
        // The first match for each field wins, and no script is taken once a region is found.
        // "zh-Hant-TW" gives Hant and TW, "es_419" gives only the region 419, and a subtag that
        // fits neither form is passed over.
        if (!locale.scriptIdentifier && !locale.regionIdentifier && subtag.size() == 4 &&
            isAlphabetic(subtag)) {
            locale.scriptIdentifier = std::string(subtag);
        } else if (!locale.regionIdentifier && ((subtag.size() == 2 && isAlphabetic(subtag)) ||
                                                (subtag.size() == 3 && isDigits(subtag)))) {
            // Letter case is kept as written, so "zh_cn" gives "cn", which regionFromLocale does
            // not take for "CN".
            locale.regionIdentifier = std::string(subtag);
        }
    }
    return locale;
}

RegionLocale RegionLocale::fromLocale(const QLocale &locale) {
    RegionLocale result;
    // AnyTerritory and AnyScript mean that nothing is specified, so the field stays empty instead
    // of receiving a code.
    if (locale.territory() != QLocale::AnyTerritory) {
        result.regionIdentifier = QLocale::territoryToCode(locale.territory()).toStdString();
    }
    if (locale.script() != QLocale::AnyScript) {
        result.scriptIdentifier = QLocale::scriptToCode(locale.script()).toStdString();
    }
    return result;
}

RegionLocale RegionLocale::current() {
    // A default-constructed QLocale is the application's default locale: the system's, unless
    // QLocale::setDefault has replaced it.
    return fromLocale(QLocale());
}

Region regionFromLocale(const RegionLocale &locale) {
    if (!locale.regionIdentifier || *locale.regionIdentifier != "CN") {
        return Region::global;
    }
    if (!locale.scriptIdentifier) {
        return Region::cn;
    }
    // "zh_Hant_CN" gives global, while "zh_Hans_CN" gives cn. Any script other than Hant also
    // counts as cn.
    return lowercased(*locale.scriptIdentifier) == "hant" ? Region::global : Region::cn;
}

QString localizedName(Region region) {
    switch (region) {
    case Region::cn:
        //% "China"
        return qtTrId("login_region_cn");
    case Region::global:
        //% "Global"
        return qtTrId("login_region_global");
    }
    return {};
}

std::string_view websiteKey(Region region) {
    return region == Region::cn ? "com.larkfen.zerezozu.settings.website_cn"
                                : "com.larkfen.zerezozu.settings.website_global";
}

std::string_view defaultWebsite(Region region) {
    return region == Region::cn ? "https://wheelwise.larkfen.cn" : "https://wheelwise.larkfen.com";
}

QUrl websiteURL(Region region, const Platform::UserDefaults &userDefaults) {
    const std::string_view fallback = defaultWebsite(region);
    const QUrl builtIn(QString::fromUtf8(fallback.data(), qsizetype(fallback.size())));
    const std::optional<std::string> stored = userDefaults.string(std::string(websiteKey(region)));
    if (!stored) {
        return builtIn;
    }
    // Strict mode makes malformed text invalid instead of repairing it, so such a setting ends in
    // the built-in address.
    const QUrl url(QString::fromStdString(*stored), QUrl::StrictMode);
    // A root address only: callers append their own path, so a setting must not bring one.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !(url.path().isEmpty() || url.path() == QLatin1String("/")) || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty()) {
        Log::warn("Ignoring invalid website setting: " + std::string(websiteKey(region)));
        return builtIn;
    }
    // Stripping a trailing slash leaves a lone "/" in place, so the root path is cleared here.
    QUrl root = url;
    // A stored address comes out the same with or without its closing slash, so appending "/terms"
    // gives no double slash.
    root.setPath(QString());
    return root;
}

namespace ZerezozuCore {

Json JsonCoding<Region>::encode(Region region, const JsonEncoder &encoder) {
    return encoder.toJson(std::string(rawValue(region)));
}

Region JsonCoding<Region>::decode(const JsonValue &value) {
    const std::string text = value.decode<std::string>();
    const std::optional<Region> region = regionFromRawValue(text);
    // The dereference below relies on this branch leaving by exception when the text names no
    // region.
    if (!region) {
        value.throwDataCorrupted("Cannot initialize Region from invalid String value " + text);
    }
    return *region;
}

} // namespace ZerezozuCore
