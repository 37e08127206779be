#pragma once

#include <optional>
#include <string>

namespace ZerezozuCore {

// A user locale, named by an identifier as the platform writes it: ICU style ("sr_Latn_RS"),
// BCP 47 style ("zh-Hant-TW") or POSIX style ("en_US.UTF-8", "de_DE.UTF-8@euro", "C", "POSIX").
// The POSIX code set and modifier are ignored; "C", "POSIX" and "" name no language at all.
//
// Script rule (what `scriptCode()` and therefore `languageTag()` report):
//  - a script written in the identifier is used as written: "sr_Latn_RS" -> "Latn";
//  - otherwise only Chinese gets a script, the likely one for its region: "zh", "zh_CN" -> "Hans",
//    "zh_TW", "zh_HK" -> "Hant". Chinese text is useless without knowing which script it is in;
//  - every other locale has none ("en_US", "de", "sr_RS"). The backend treats exactly "en" as
//    "no language", so an English locale must not turn into "en-Latn".
class Locale {
public:
    explicit Locale(std::string identifier);

    // The process locale (LC_ALL, LC_MESSAGES, LANG, as ICU reads them once per process), or
    // the one a test set with `setCurrentForTesting`.
    static Locale current();
    // Overrides `current()` for the whole process; nullopt restores the process locale.
    static void setCurrentForTesting(std::optional<std::string> identifier);

    // The identifier exactly as given.
    const std::string &identifier() const { return identifier_; }
    // The identifier in ICU's canonical form, with the POSIX code set and modifier removed;
    // "C" and "POSIX" become the root locale "". This is what the text services open.
    const std::string &canonicalIdentifier() const { return canonical_; }

    // The language code ("en", "zh", "yue"), absent when the locale names no language.
    std::optional<std::string> languageCode() const { return language_; }
    // The script code by the rule above ("Latn", "Hans"), absent when there is none.
    std::optional<std::string> scriptCode() const { return script_; }
    // The language code ("en" when there is none), then "-" and the script code when there is one:
    // "en", "de", "zh-Hans", "zh-Hant", "sr-Latn".
    std::string languageTag() const;

private:
    std::string identifier_;
    std::string canonical_;
    std::optional<std::string> language_;
    std::optional<std::string> script_;
};

} // namespace ZerezozuCore
