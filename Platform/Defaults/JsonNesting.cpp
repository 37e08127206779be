/*
 * Walks the text once and counts open brackets outside strings, with a counter instead of
 * recursion, so the check itself uses no stack per level.
 */
#include "Platform/Defaults/JsonNesting.h"

namespace Platform::JsonNesting {

std::optional<std::size_t> firstTooDeep(std::string_view text, std::size_t depth) {
    std::size_t level = 0;
    bool inString = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (inString) {
            if (character == '\\') {
                ++index; // the escaped character cannot end the string
            } else if (character == '"') {
                inString = false;
            }
            continue;
        }
        switch (character) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // With a depth of 2, "[[[" gives offset 2, the third bracket.
            if (++level > depth) {
                return index;
            }
            break;
        case ']':
        case '}':
            // A stray closing bracket is ignored, since the unsigned level would wrap around below
            // zero.
            if (level > 0) {
                --level;
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace Platform::JsonNesting
