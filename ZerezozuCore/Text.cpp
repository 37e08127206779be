#include "ZerezozuCore/Text.h"

#include "ZerezozuCore/Locale.h"

#include <algorithm>
#include <array>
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
#include <unicode/ucol.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/usetiter.h>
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

bool isPrintableAscii(char16_t unit) {
    return unit >= 0x20 && unit <= 0x7E;
}

bool isPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return isPrintableAscii(static_cast<char16_t>(c)); });
}

// For each printable ASCII character, the first one the collator takes for the same letter.
using AsciiClasses = std::array<char, 128>;

// The classes, when the collator sees a text of printable ASCII as one collation element per
// character: no expansion and no contraction among them, none ignorable, no numeric ordering
// (which would read "01" as "1"). Then a match at the collator's strength is a plain substring
// match of the classes. None when any of that does not hold.
std::optional<AsciiClasses> asciiClassesOf(icu::RuleBasedCollator &collator) {
    UErrorCode status = U_ZERO_ERROR;
    if (collator.getAttribute(UCOL_NUMERIC_COLLATION, status) != UCOL_OFF ||
        collator.getAttribute(UCOL_ALTERNATE_HANDLING, status) != UCOL_NON_IGNORABLE ||
        U_FAILURE(status))
        return std::nullopt;
    icu::UnicodeSet contractions;
    icu::UnicodeSet expansions;
    ucol_getContractionsAndExpansions(collator.toUCollator(), contractions.toUSet(),
                                      expansions.toUSet(), true, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    for (char16_t c = 0x20; c <= 0x7E; ++c) {
        if (expansions.contains(c))
            return std::nullopt;
    }
    for (icu::UnicodeSetIterator strings(contractions); strings.next();) {
        if (!strings.isString())
            continue;
        const icu::UnicodeString &contraction = strings.getString();
        bool allAscii = true;
        for (int32_t i = 0; i < contraction.length() && allAscii; ++i)
            allAscii = isPrintableAscii(contraction.charAt(i));
        if (allAscii)
            return std::nullopt;
    }
    AsciiClasses classes{};
    const icu::UnicodeString nothing;
    for (char16_t c = 0x20; c <= 0x7E; ++c) {
        const icu::UnicodeString one(c);
        if (collator.compare(one, nothing, status) == UCOL_EQUAL)
            return std::nullopt;
        classes[c] = static_cast<char>(c);
        for (char16_t d = 0x20; d < c; ++d) {
            if (classes[d] == static_cast<char>(d) &&
                collator.compare(icu::UnicodeString(d), one, status) == UCOL_EQUAL) {
                classes[c] = static_cast<char>(d);
                break;
            }
        }
    }
    if (U_FAILURE(status))
        return std::nullopt;
    return classes;
}

// Worked out once per locale: it takes a few thousand comparisons.
std::optional<AsciiClasses> asciiClassesFor(const std::string &locale,
                                            icu::RuleBasedCollator &collator) {
    static std::mutex mutex;
    static std::map<std::string, std::optional<AsciiClasses>> known;
    const std::lock_guard lock(mutex);
    auto found = known.find(locale);
    if (found == known.end())
        found = known.emplace(locale, asciiClassesOf(collator)).first;
    return found->second;
}

} // namespace

struct StandardSearch::State {
    Locale locale = Locale::current();
    std::string other;
    icu::UnicodeString pattern;
    std::unique_ptr<icu::Collator> collator;
    icu::RuleBasedCollator *ruleBased = nullptr;
    std::unique_ptr<icu::StringSearch> search;
    std::optional<AsciiClasses> classes;
    std::string asciiPattern;
    std::string asciiText;
    icu::UnicodeString foldedPattern;
};

StandardSearch::StandardSearch(std::string_view other)
    : m_state(std::make_unique<State>()) {
    State &state = *m_state;
    state.other = std::string(other);
    state.pattern = fromUtf8(other);
    // An own copy of the collator, so that the searches need no lock.
    state.collator.reset(collatorCache().with(
        state.locale.canonicalIdentifier(), icu::Collator::PRIMARY,
        [](icu::Collator *collator) { return collator ? collator->clone() : nullptr; }));
    state.ruleBased = dynamic_cast<icu::RuleBasedCollator *>(state.collator.get());
    if (!state.ruleBased) {
        state.foldedPattern = caseFolded(other, state.locale);
        return;
    }
    if (isPrintableAscii(other)) {
        state.classes = asciiClassesFor(state.locale.canonicalIdentifier(), *state.ruleBased);
        if (state.classes) {
            for (const char c : other)
                state.asciiPattern.push_back((*state.classes)[static_cast<unsigned char>(c)]);
        }
    }
}

StandardSearch::~StandardSearch() = default;
StandardSearch::StandardSearch(StandardSearch &&) noexcept = default;
StandardSearch &StandardSearch::operator=(StandardSearch &&) noexcept = default;

bool StandardSearch::isFoundIn(std::string_view text) {
    State &state = *m_state;
    if (state.other.empty() || text.empty())
        return false;
    if (!state.ruleBased)
        return caseFolded(text, state.locale).indexOf(state.foldedPattern) >= 0;
    if (state.classes && isPrintableAscii(text)) {
        state.asciiText.clear();
        for (const char c : text)
            state.asciiText.push_back((*state.classes)[static_cast<unsigned char>(c)]);
        return state.asciiText.find(state.asciiPattern) != std::string::npos;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString haystack = fromUtf8(text);
    if (state.search) {
        state.search->setText(haystack, status);
    } else {
        state.search = std::make_unique<icu::StringSearch>(state.pattern, haystack, state.ruleBased,
                                                           nullptr, status);
    }
    if (U_FAILURE(status)) {
        state.search.reset();
        return false;
    }
    const int32_t position = state.search->first(status);
    return U_SUCCESS(status) && position != USEARCH_DONE;
}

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

std::string collationKey(std::string_view text, const std::string &locale) {
    const icu::UnicodeString unicode = fromUtf8(text);
    std::string key = collatorCache().with(locale, std::nullopt, [&](icu::Collator *collator) {
        std::string bytes;
        if (!collator)
            return bytes;
        bytes.resize(static_cast<std::size_t>(std::max<int32_t>(unicode.length() * 4, 16)));
        for (;;) {
            const int32_t length =
                collator->getSortKey(unicode, reinterpret_cast<uint8_t *>(bytes.data()),
                                     static_cast<int32_t>(bytes.size()));
            if (length <= 0)
                return std::string();
            if (static_cast<std::size_t>(length) <= bytes.size()) {
                // Without its closing zero (the only zero in it): comparing as std::string
                // then orders as ICU's comparison of the zero-terminated keys does.
                bytes.resize(static_cast<std::size_t>(length) - 1);
                return bytes;
            }
            bytes.resize(static_cast<std::size_t>(length));
        }
    });
    if (!key.empty())
        return key;
    // No collator: code point order, as localizedCompare falls back to (UTF-8 bytes are in code
    // point order).
    return toUtf8(unicode);
}

std::shared_ptr<const std::string> CollationKeyCache::key(std::string_view text,
                                                          const std::string &locale) const {
    std::shared_ptr<const Entry> entry = m_entry.load();
    if (!entry || entry->locale != locale) {
        entry = std::make_shared<const Entry>(Entry{locale, collationKey(text, locale)});
        m_entry.store(entry);
    }
    return std::shared_ptr<const std::string>(entry, &entry->key);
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

bool isEmoji(std::string_view character) {
    // The highest code point that standing alone is no emoji however Unicode classes it
    // (U+238C; the digits, "#", "*", "©" and the like lie below).
    constexpr UChar32 highestPlainSymbol = 0x238C;
    const icu::UnicodeString unicode = fromUtf8(character);
    if (unicode.isEmpty())
        return false;
    const UChar32 first = unicode.char32At(0);
    if (u_hasBinaryProperty(first, UCHAR_EMOJI) == 0)
        return false;
    return first > highestPlainSymbol || unicode.countChar32() > 1;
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
