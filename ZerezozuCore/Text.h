#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Locale-aware text operations on UTF-8, all under `Locale::current()`.
// Ill-formed UTF-8 never crashes: each ill-formed sequence reads as U+FFFD, and texts that these
// functions give back carry U+FFFD in its place.
namespace ZerezozuCore::Text {

// -1, 0 or 1: the order of the current locale's collator at its default strength, the order a
// user expects in a list ("apple" before "Banana", "é" before "f"). Canonically equivalent texts
// compare equal.
int localizedCompare(std::string_view a, std::string_view b);

// The collation key of `text` under `locale` (a canonical identifier, as
// `Locale::canonicalIdentifier()` gives): keys compared bytewise (as std::string compares) order
// their texts as `localizedCompare` does under that locale, equal keys for texts it finds equal.
// Sorting many texts by their keys works out each text's collation once instead of once per
// comparison.
std::string collationKey(std::string_view text, const std::string &locale);

// The collation key of one text, kept beside the text: worked out on the first request and again
// after `reset()` or when asked for another locale. The owner of the text resets it whenever the
// text changes. Copies share the key; requests from several threads at once are safe.
class CollationKeyCache {
public:
    CollationKeyCache() = default;
    CollationKeyCache(const CollationKeyCache &other) noexcept
        : m_entry(other.m_entry.load()) {}
    CollationKeyCache(CollationKeyCache &&other) noexcept
        : m_entry(other.m_entry.load()) {}
    CollationKeyCache &operator=(const CollationKeyCache &other) noexcept {
        m_entry.store(other.m_entry.load());
        return *this;
    }
    CollationKeyCache &operator=(CollationKeyCache &&other) noexcept {
        m_entry.store(other.m_entry.load());
        return *this;
    }
    ~CollationKeyCache() = default;

    // The key of `text` (the text this cache is kept for) under `locale`.
    std::shared_ptr<const std::string> key(std::string_view text, const std::string &locale) const;
    void reset() noexcept { m_entry.store(nullptr); }

private:
    struct Entry {
        std::string locale;
        std::string key;
    };
    mutable std::atomic<std::shared_ptr<const Entry>> m_entry;
};

// Whether `text` contains `other`, ignoring case and diacritics ("Café" contains "cafe", "CAFE"
// contains "cafe"), as the current locale's collator sees letters. An empty `other` is never
// contained.
bool localizedStandardContains(std::string_view text, std::string_view other);

// `localizedStandardContains` for one search text over many texts: the locale, its collator and
// the search text are prepared once, and texts of printable ASCII are matched without ICU when
// the locale's collation treats every such character as one plain letter (no contraction, no
// expansion, nothing ignorable, no numeric ordering). The answers are the same as
// `localizedStandardContains(text, other)` under the locale current at construction.
// One instance is for one thread at a time.
class StandardSearch {
public:
    explicit StandardSearch(std::string_view other);
    ~StandardSearch();
    StandardSearch(StandardSearch &&) noexcept;
    StandardSearch &operator=(StandardSearch &&) noexcept;
    StandardSearch(const StandardSearch &) = delete;
    StandardSearch &operator=(const StandardSearch &) = delete;

    bool isFoundIn(std::string_view text);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Whether `text` contains `other`, ignoring case only: diacritics still count ("CAFÉ" contains
// "café", "Café" does not contain "cafe"). Both texts are case folded (full folding, so "ß"
// matches "SS"; Turkish and Azerbaijani fold their dotted and dotless i) and compared in NFC; a
// match must begin and end on character boundaries, so "e" is not found inside "é". An empty
// `other` is never contained.
bool localizedCaseInsensitiveContains(std::string_view text, std::string_view other);

// The user-perceived characters (extended grapheme clusters) of `text`, each as UTF-8: an emoji
// with its skin tone, a ZWJ family, a letter with its combining marks each count as one.
std::vector<std::string> characters(std::string_view text);
std::size_t characterCount(std::string_view text);

// Whether one user-perceived character is an emoji: its first code point has the Unicode Emoji
// property and lies above U+238C, or it is a sequence (a keycap, a flag, a ZWJ family) that
// starts with an Emoji code point. A bare digit, "#" or "*" is no emoji, though Unicode gives
// them the property.
bool isEmoji(std::string_view character);

// The first `count` characters of `text` (all of it when it is shorter), and the rest after them.
std::string prefix(std::string_view text, std::size_t count);
std::string dropFirst(std::string_view text, std::size_t count);

// Normalisation Form C, and equality under it (precomposed "é" equals "e" + U+0301).
std::string nfc(std::string_view text);
bool nfcEqual(std::string_view a, std::string_view b);

} // namespace ZerezozuCore::Text
