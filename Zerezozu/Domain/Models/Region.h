#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QLocale>
#include <QString>
#include <QUrl>
#include <optional>
#include <string>
#include <string_view>

// The two regional editions of the service: the one for China and the global one. The region
// chooses the backend a request goes to.
enum class Region {
    cn,
    global,
};

// "cn" or "global": the raw value, which is also the name log lines print.
std::string_view rawValue(Region region);
// The region of an exact raw value; none for any other text (upper case included).
std::optional<Region> regionFromRawValue(std::string_view rawValue);

// What the region rule reads of a locale: the identifier of its region ("CN", "TW") and of the
// script of its language ("Hans", "Hant"), each none when the locale does not say.
struct RegionLocale {
    std::optional<std::string> regionIdentifier;
    std::optional<std::string> scriptIdentifier;

    // From a locale identifier as written, "zh_Hans_CN", "zh-Hant-TW", "zh_CN", "en": nothing is
    // inferred, so "zh_CN" has no script. Encoding and variant suffixes ("@euro", ".UTF-8") are
    // ignored.
    static RegionLocale fromIdentifier(std::string_view identifier);
    // From a Qt locale, which always knows a likely script ("zh_CN" is Hans).
    static RegionLocale fromLocale(const QLocale &locale);
    // The user's current locale.
    static RegionLocale current();
};

// The region a locale implies: cn only for the region "CN" exactly with a script other than
// Hant (in any letter case) or none; global otherwise, also without a region.
Region regionFromLocale(const RegionLocale &locale);

// The region's name as the region picker shows it.
QString localizedName(Region region);

// The root address of the region's website, without a path; callers append "/terms", "/faq".
// A setting of the standard defaults (see websiteKey), falling back to the built-in address when
// unset or not a plain https root address.
QUrl websiteURL(Region region,
                const Platform::UserDefaults &userDefaults = Platform::UserDefaults::standard());
std::string_view websiteKey(Region region);
std::string_view defaultWebsite(Region region);

namespace ZerezozuCore {

template<>
struct JsonTypeName<Region> {
    static std::string name() { return "Region"; }
};

// Coded as its raw value; any other string does not read.
template<>
struct JsonCoding<Region> {
    static Json encode(Region region, const JsonEncoder &encoder);
    static Region decode(const JsonValue &value);
};

} // namespace ZerezozuCore
