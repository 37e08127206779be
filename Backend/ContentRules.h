#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The text rules the server applies to what users and moderators send.
namespace Backend::ContentRules {

inline constexpr std::size_t maximumNameLength = 256;
inline constexpr std::size_t maximumIconLength = 16;
inline constexpr std::size_t maximumDescriptionLength = 2000;
inline constexpr std::size_t maximumReasonDetailLength = 1000;
// The options of one shared decision: as many as the app reads from outside.
inline constexpr std::size_t maximumOptions = 10000;

// The text without the 25 whitespace code points moderation texts are trimmed of at either end.
std::string trimmed(std::string_view text);
// Unicode scalars, leaving out U+FE0E and U+FE0F; each ill-formed byte counts one.
std::size_t visibleLength(std::string_view text);
// Whether the text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);
// Whether the text holds a C0 control character (U+0000 to U+001F); with `lineBreaksAllowed`,
// tab, line feed and carriage return are text like any other.
bool hasControlCharacter(std::string_view text, bool lineBreaksAllowed);
// The first word of the server's own list that the text holds (ASCII letters in any case).
std::optional<std::string> refusedWord(std::string_view text);

} // namespace Backend::ContentRules
