/*
 * Reduces a locale identifier to a language and an optional script, all worked out in the
 * constructor so that the accessors only return stored values. The identifier first loses its
 * POSIX parts, then ICU canonicalises it, and the language and script are read from that result.
 * The current locale is a process-wide override if one is set, otherwise ICU's default, and both
 * go through the same constructor.
 */
#include "ZerezozuCore/Locale.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <utility>

namespace ZerezozuCore {
namespace {

// Guards testingIdentifier, which current() may read on one thread while another replaces it.
std::mutex testingMutex;
std::optional<std::string> testingIdentifier;

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// Drops what POSIX puts after the locale name: the code set (".UTF-8") and a modifier
// ("@euro"). ICU keywords ("@collation=phonebook") are kept; they always carry a '='.
std::string withoutPosixSuffixes(const std::string &identifier) {
    std::string name = identifier;
    // The '@' part is split off before the search for a dot, so a dot inside a kept keyword is not
    // taken for a code set. "de_DE.UTF-8@euro" loses "@euro", then ".UTF-8", leaving "de_DE".
    const auto at = name.find('@');
    std::string keywords;
    if (at != std::string::npos) {
        keywords = name.substr(at);
        name.erase(at);
        if (keywords.find('=') == std::string::npos)
            keywords.clear();
    }
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    // Tested after the cuts, so "C.UTF-8" also ends up empty.
    const std::string lower = lowercased(name);
    if (lower == "c" || lower == "posix")
        name.clear();
    return name + keywords;
}

std::string icuCanonical(const std::string &name) {
    std::array<char, ULOC_FULLNAME_CAPACITY> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_canonicalize(name.c_str(), buffer.data(),
                                             static_cast<int32_t>(buffer.size()), &status);
    // The not-terminated status is a warning that U_FAILURE lets through, so it needs its own
    // test. Each failure gives the empty name, which leads to a locale without a language.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || length < 0)
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// ICU reports whatever stands in the language position, even "1234"; only letters name a
// language.
bool isLanguageCode(const std::string &code) {
    return code.size() >= 2 && code.size() <= 8 &&
           std::all_of(code.begin(), code.end(), isAsciiLetter);
}

} // namespace

Locale::Locale(std::string identifier)
    : identifier_(std::move(identifier))
    , canonical_(icuCanonical(withoutPosixSuffixes(identifier_))) {
    const icu::Locale locale(canonical_.c_str());
    if (locale.isBogus())
        return;
    if (std::string language = locale.getLanguage(); isLanguageCode(language))
        language_ = std::move(language);
    // A script is never stored without a language.
    if (!language_)
        return;

    if (std::string script = locale.getScript(); !script.empty()) {
        script_ = std::move(script);
        return;
    }
    if (*language_ != "zh")
        return;
    // Works on a copy, so canonical_ keeps the form without the added subtags: "zh_TW" stays as it
    // is while the script becomes "Hant". If ICU fails here, the script stays absent and the tag
    // is plain "zh".
    icu::Locale likely = locale;
    UErrorCode status = U_ZERO_ERROR;
    likely.addLikelySubtags(status);
    if (U_SUCCESS(status) && *likely.getScript() != '\0')
        script_ = likely.getScript();
}

Locale Locale::current() {
    {
        const std::lock_guard lock(testingMutex);
        // The result is built before the lock is released, since it copies from the shared string.
        if (testingIdentifier)
            return Locale(*testingIdentifier);
    }
    return Locale(icu::Locale::getDefault().getName());
}

void Locale::setCurrentForTesting(std::optional<std::string> identifier) {
    const std::lock_guard lock(testingMutex);
    testingIdentifier = std::move(identifier);
}

std::string Locale::languageTag() const {
    // "en" is only a fallback for the tag; languageCode() still reports no language for "C".
    std::string tag = language_.value_or("en");
    if (language_ && script_)
        tag += "-" + *script_;
    return tag;
}

} // namespace ZerezozuCore
