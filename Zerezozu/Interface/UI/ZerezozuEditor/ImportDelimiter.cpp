/*
 * Maps each delimiter to its stored name, its title and the set of characters it splits at. The
 * switches run over the same five cases, and fromRawValue() searches through allCases, so a new
 * delimiter has to be added to that list, to every switch and to the character tables. Values
 * outside the enum fall through to the return after each switch.
 */
#include "Zerezozu/Interface/UI/ZerezozuEditor/ImportDelimiter.h"

#include <algorithm>

namespace ImportDelimiters {

namespace {

// Each array's size must equal its number of entries: a larger size would be filled with zeros,
// and character 0 would then count as a separator. The arrays have static storage, so the spans
// that separators() returns stay valid for the whole run.
constexpr std::array<char32_t, 7> newlineSeparators{0x000A, 0x000B, 0x000C, 0x000D,
                                                    0x0085, 0x2028, 0x2029};
constexpr std::array<char32_t, 4> commaSeparators{0x002C, 0xFF0C, 0x3001, 0x060C};
constexpr std::array<char32_t, 1> tabSeparators{0x0009};
constexpr std::array<char32_t, 2> semicolonSeparators{0x003B, 0xFF1B};
constexpr std::array<char32_t, 2> spaceSeparators{0x0020, 0x3000};

} // namespace

// These names are the ones fromRawValue() recognises, so renaming one makes values saved under the
// old name unreadable.
std::string_view rawValue(ImportDelimiter delimiter) {
    switch (delimiter) {
    case ImportDelimiter::newline:
        return "newline";
    case ImportDelimiter::comma:
        return "comma";
    case ImportDelimiter::tab:
        return "tab";
    case ImportDelimiter::semicolon:
        return "semicolon";
    case ImportDelimiter::space:
        return "space";
    }
    return "newline";
}

std::optional<ImportDelimiter> fromRawValue(std::string_view value) {
    // Reuses rawValue() so the two directions can't drift apart. The match is exact: "tab" gives
    // the tab case, while "Tab" or an empty text gives none.
    for (const ImportDelimiter delimiter : allCases) {
        if (rawValue(delimiter) == value) {
            return delimiter;
        }
    }
    return std::nullopt;
}

// The keys here repeat the ones in title(), so a renamed key must change in both.
const char *titleKey(ImportDelimiter delimiter) {
    switch (delimiter) {
    case ImportDelimiter::newline:
        return "zerezozu_editor_delimiter_newline";
    case ImportDelimiter::comma:
        return "zerezozu_editor_delimiter_comma";
    case ImportDelimiter::tab:
        return "zerezozu_editor_delimiter_tab";
    case ImportDelimiter::semicolon:
        return "zerezozu_editor_delimiter_semicolon";
    case ImportDelimiter::space:
        return "zerezozu_editor_delimiter_space";
    }
    return "zerezozu_editor_delimiter_newline";
}

// Each id is written out as a literal, not taken from titleKey(), because Qt's translation tools
// collect ids and their source texts from literal qtTrId() calls.
QString title(ImportDelimiter delimiter) {
    switch (delimiter) {
    case ImportDelimiter::newline:
        //% "New line"
        return qtTrId("zerezozu_editor_delimiter_newline");
    case ImportDelimiter::comma:
        //% "Comma"
        return qtTrId("zerezozu_editor_delimiter_comma");
    case ImportDelimiter::tab:
        //% "Tab"
        return qtTrId("zerezozu_editor_delimiter_tab");
    case ImportDelimiter::semicolon:
        //% "Semicolon"
        return qtTrId("zerezozu_editor_delimiter_semicolon");
    case ImportDelimiter::space:
        //% "Space"
        return qtTrId("zerezozu_editor_delimiter_space");
    }
    return {};
}

std::span<const char32_t> separators(ImportDelimiter delimiter) {
    switch (delimiter) {
    case ImportDelimiter::newline:
        return newlineSeparators;
    case ImportDelimiter::comma:
        return commaSeparators;
    case ImportDelimiter::tab:
        return tabSeparators;
    case ImportDelimiter::semicolon:
        return semicolonSeparators;
    case ImportDelimiter::space:
        return spaceSeparators;
    }
    // An empty set, so isSeparator() is false for every character.
    return {};
}

bool isSeparator(ImportDelimiter delimiter, char32_t character) {
    const std::span<const char32_t> set = separators(delimiter);
    // A linear search is enough for sets of at most seven. For comma, 0x3001 is found as the third
    // entry and gives true; 0x0009 is not found and gives false.
    return std::find(set.begin(), set.end(), character) != set.end();
}

} // namespace ImportDelimiters
