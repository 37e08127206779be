#include "ZerezozuCore/Text.h"

#include "ZerezozuCore/Locale.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <utility>

namespace ZerezozuCore::Text {
namespace {

icu::StringPiece piece(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("text longer than ICU can take");
    return icu::StringPiece(text.data(), static_cast<int32_t>(text.size()));
}

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(piece(text));
}

std::string toUtf8(const icu::UnicodeString &text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

icu::UnicodeString nfcOf(const icu::UnicodeString &text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text;
    icu::UnicodeString normalized = normalizer->normalize(text, status);
    return U_SUCCESS(status) ? normalized : text;
}

// Collators are costly to open, so each (locale, strength) is opened once per process. ICU
// makes no promise that one collator may be used from several threads at once, so every use
// runs under the cache's lock; the sections are short.
class CollatorCache {
public:
    // `strength` absent keeps the locale's default strength. `use` gets nullptr when ICU could
    // not open a collator.
    template<class Use>
    auto with(const std::string &locale, std::optional<icu::Collator::ECollationStrength> strength,
              Use &&use) {
        const std::lock_guard lock(mutex_);
        const Key key{locale, strength ? static_cast<int>(*strength) : -1};
        auto found = collators_.find(key);
        if (found == collators_.end())
            found = collators_.emplace(key, open(locale, strength)).first;
        return std::forward<Use>(use)(found->second.get());
    }

private:
    using Key = std::pair<std::string, int>;

    static std::unique_ptr<icu::Collator>
    open(const std::string &locale, std::optional<icu::Collator::ECollationStrength> strength) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale icuLocale(locale.c_str());
        // ICU names the C/POSIX locale en_US_POSIX, whose collation tells every ASCII character
        // apart (case included): sorting and searching should not depend on that.
        if (std::strcmp(icuLocale.getVariant(), "POSIX") == 0)
            icuLocale = icu::Locale(icuLocale.getLanguage(), icuLocale.getCountry());
        std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icuLocale, status));
        if (U_FAILURE(status))
            return nullptr;
        if (strength)
            collator->setStrength(*strength);
        return collator;
    }

    std::mutex mutex_;
    std::map<Key, std::unique_ptr<icu::Collator>> collators_;
};

CollatorCache &collatorCache() {
    static CollatorCache cache;
    return cache;
}

// A break iterator keeps the position of its last walk, so each thread keeps its own.
icu::BreakIterator *characterBreakIterator(const std::string &locale) {
    thread_local std::map<std::string, std::unique_ptr<icu::BreakIterator>> iterators;
    auto found = iterators.find(locale);
    if (found == iterators.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(
            icu::BreakIterator::createCharacterInstance(icu::Locale(locale.c_str()), status));
        if (U_FAILURE(status))
            iterator.reset();
        found = iterators.emplace(locale, std::move(iterator)).first;
    }
    return found->second.get();
}

// Offsets (UTF-16) of the character boundaries of `text`, from 0 to its length. Without a break
// iterator (ICU data missing) code points stand in for characters.
std::vector<int32_t> characterBoundaries(const icu::UnicodeString &text) {
    std::vector<int32_t> boundaries{0};
    if (text.isEmpty())
        return boundaries;
    if (icu::BreakIterator *iterator =
            characterBreakIterator(Locale::current().canonicalIdentifier())) {
        iterator->setText(text);
        for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE;
             end = iterator->next())
            boundaries.push_back(end);
        return boundaries;
    }
    for (int32_t offset = text.moveIndex32(0, 1); offset < text.length();
         offset = text.moveIndex32(offset, 1))
        boundaries.push_back(offset);
    boundaries.push_back(text.length());
    return boundaries;
}

bool isTurkic(const Locale &locale) {
    const auto language = locale.languageCode();
    return language == "tr" || language == "az";
}

icu::UnicodeString caseFolded(std::string_view text, const Locale &locale) {
    icu::UnicodeString folded = fromUtf8(text);
    folded.foldCase(isTurkic(locale) ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
    return nfcOf(folded);
}

} // namespace

int localizedCompare(std::string_view a, std::string_view b) {
    const UCollationResult result = collatorCache().with(
        Locale::current().canonicalIdentifier(), std::nullopt, [&](icu::Collator *collator) {
            UErrorCode status = U_ZERO_ERROR;
            if (collator) {
                const UCollationResult collated = collator->compareUTF8(piece(a), piece(b), status);
                if (U_SUCCESS(status))
                    return collated;
            }
            const int8_t order = fromUtf8(a).compareCodePointOrder(fromUtf8(b));
            return order < 0 ? UCOL_LESS : (order > 0 ? UCOL_GREATER : UCOL_EQUAL);
        });
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

bool localizedStandardContains(std::string_view text, std::string_view other) {
    if (other.empty() || text.empty())
        return false;
    const Locale locale = Locale::current();
    const icu::UnicodeString pattern = fromUtf8(other);
    const icu::UnicodeString haystack = fromUtf8(text);
    // At primary strength the collator tells base letters apart and nothing else: case and
    // diacritics are ignored, as a user typing into a search field expects.
    return collatorCache().with(
        locale.canonicalIdentifier(), icu::Collator::PRIMARY, [&](icu::Collator *collator) {
            auto *ruleBased = dynamic_cast<icu::RuleBasedCollator *>(collator);
            // Without collation data, case folding is the best that is left.
            if (!ruleBased)
                return caseFolded(text, locale).indexOf(caseFolded(other, locale)) >= 0;
            UErrorCode status = U_ZERO_ERROR;
            icu::StringSearch search(pattern, haystack, ruleBased, nullptr, status);
            if (U_FAILURE(status))
                return false;
            const int32_t position = search.first(status);
            return U_SUCCESS(status) && position != USEARCH_DONE;
        });
}

bool localizedCaseInsensitiveContains(std::string_view text, std::string_view other) {
    if (other.empty())
        return false;
    const Locale locale = Locale::current();
    const icu::UnicodeString haystack = caseFolded(text, locale);
    const icu::UnicodeString pattern = caseFolded(other, locale);
    if (pattern.isEmpty())
        return false;
    const std::vector<int32_t> boundaries = characterBoundaries(haystack);
    const auto isBoundary = [&](int32_t offset) {
        return std::binary_search(boundaries.begin(), boundaries.end(), offset);
    };
    for (int32_t start = haystack.indexOf(pattern); start >= 0;
         start = haystack.indexOf(pattern, start + 1)) {
        if (isBoundary(start) && isBoundary(start + pattern.length()))
            return true;
    }
    return false;
}

std::vector<std::string> characters(std::string_view text) {
    const icu::UnicodeString unicode = fromUtf8(text);
    const std::vector<int32_t> boundaries = characterBoundaries(unicode);
    std::vector<std::string> result;
    result.reserve(boundaries.size() - 1);
    for (std::size_t i = 1; i < boundaries.size(); ++i)
        result.push_back(toUtf8(unicode.tempSubStringBetween(boundaries[i - 1], boundaries[i])));
    return result;
}

std::size_t characterCount(std::string_view text) {
    return characterBoundaries(fromUtf8(text)).size() - 1;
}

std::string prefix(std::string_view text, std::size_t count) {
    const icu::UnicodeString unicode = fromUtf8(text);
    const std::vector<int32_t> boundaries = characterBoundaries(unicode);
    const std::size_t end = std::min(count, boundaries.size() - 1);
    return toUtf8(unicode.tempSubStringBetween(0, boundaries[end]));
}

std::string dropFirst(std::string_view text, std::size_t count) {
    const icu::UnicodeString unicode = fromUtf8(text);
    const std::vector<int32_t> boundaries = characterBoundaries(unicode);
    const std::size_t start = std::min(count, boundaries.size() - 1);
    return toUtf8(unicode.tempSubStringBetween(boundaries[start], unicode.length()));
}

std::string nfc(std::string_view text) {
    return toUtf8(nfcOf(fromUtf8(text)));
}

bool nfcEqual(std::string_view a, std::string_view b) {
    return nfcOf(fromUtf8(a)) == nfcOf(fromUtf8(b));
}

} // namespace ZerezozuCore::Text
