#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <span>
#include <string_view>

// The characters that separate option names when options are typed or pasted in bulk. The
// declaration order is the order of the picker's rows and of the names in the button label.
enum class ImportDelimiter {
    newline,
    comma,
    tab,
    semicolon,
    space,
};

namespace ImportDelimiters {

inline constexpr std::array<ImportDelimiter, 5> allCases{
    ImportDelimiter::newline, ImportDelimiter::comma, ImportDelimiter::tab,
    ImportDelimiter::semicolon, ImportDelimiter::space};

// The stored form: the case's name.
std::string_view rawValue(ImportDelimiter delimiter);
// The case of a stored name; none for any other text.
std::optional<ImportDelimiter> fromRawValue(std::string_view rawValue);

// The key of the case's title in the "Localizable" table, and the title itself.
const char *titleKey(ImportDelimiter delimiter);
QString title(ImportDelimiter delimiter);

// The characters the case separates at (line breaks of every kind, the full-width and
// ideographic forms of the comma, and so on).
std::span<const char32_t> separators(ImportDelimiter delimiter);
bool isSeparator(ImportDelimiter delimiter, char32_t character);

} // namespace ImportDelimiters
