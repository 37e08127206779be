#include "ContentRules.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Backend::ContentRules {

namespace {

// Content the server refuses, so that the refusal path can be exercised. A real service would
// keep a maintained list; this one is deliberately small.
constexpr std::array<std::string_view, 4> refusedWords{"spamword", "scamlink",
                                                       "free-crypto-giveaway", "垃圾广告"};

// The code point at `offset` and its length in bytes; an ill-formed sequence gives none and 1.
std::pair<std::optional<char32_t>, std::size_t> decode(std::string_view text, std::size_t offset) {
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char first = byte(offset);
    if (first < 0x80) {
        return {first, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        value = first & 0x1F;
        minimum = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        value = first & 0x0F;
        minimum = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        value = first & 0x07;
        minimum = 0x10000;
    } else {
        return {std::nullopt, 1};
    }
    if (offset + length > text.size()) {
        return {std::nullopt, 1};
    }
    for (std::size_t index = 1; index < length; ++index) {
        const unsigned char next = byte(offset + index);
        if ((next & 0xC0) != 0x80) {
            return {std::nullopt, 1};
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {std::nullopt, 1};
    }
    return {value, length};
}

bool isTrimmable(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

std::string lowercasedAscii(std::string_view text) {
    std::string lower(text);
    for (char &c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

} // namespace

std::string trimmed(std::string_view text) {
    std::size_t start = text.size();
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto [codePoint, length] = decode(text, offset);
        if (!codePoint || !isTrimmable(*codePoint)) {
            start = std::min(start, offset);
            end = offset + length;
        }
        offset += length;
    }
    return start < end ? std::string(text.substr(start, end - start)) : std::string();
}

std::size_t visibleLength(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto [codePoint, length] = decode(text, offset);
        if (codePoint != 0xFE0E && codePoint != 0xFE0F) {
            ++count;
        }
        offset += length;
    }
    return count;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const auto [codePoint, length] = decode(text, offset);
        if (!codePoint) {
            return false;
        }
        offset += length;
    }
    return true;
}

bool hasControlCharacter(std::string_view text, bool lineBreaksAllowed) {
    return std::any_of(text.begin(), text.end(), [lineBreaksAllowed](char c) {
        const auto byte = static_cast<unsigned char>(c);
        const bool lineBreak = c == '\t' || c == '\n' || c == '\r';
        return byte < 0x20 && !(lineBreaksAllowed && lineBreak);
    });
}

std::optional<std::string> refusedWord(std::string_view text) {
    const std::string lower = lowercasedAscii(text);
    for (std::string_view word : refusedWords) {
        if (lower.find(word) != std::string::npos) {
            return std::string(word);
        }
    }
    return std::nullopt;
}

} // namespace Backend::ContentRules
