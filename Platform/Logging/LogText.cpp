/*
 * Replaces control characters in UTF-8 text with visible ASCII escapes. A first scan finds where
 * the first one starts and leaves the string alone when there is none. Otherwise the text is
 * rebuilt from that point: controlLength decides how many bytes to consume, and appendEscape
 * writes what stands for them.
 */
#include "Platform/Logging/LogText.h"

#include <cstddef>
#include <utility>

namespace Platform::Logging {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// How many bytes of the control character at `at` are escaped; 0 when there is none there.
std::size_t controlLength(const std::string &text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) {
        return 1;
    }
    // Gives 0 past the end, which matches none of the continuation bytes tested below, so a
    // sequence cut off by the end of the text is copied as it stands.
    const auto next = [&](std::size_t offset) {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0U;
    };
    // U+0080 to U+009F.
    if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
        return 2;
    }
    // U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR.
    if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
        return 3;
    }
    return 0;
}

void appendEscape(std::string &out, const std::string &text, std::size_t at, std::size_t length) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (length == 1) {
        switch (byte) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\x";
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0xF];
            return;
        }
    }
    const unsigned codePoint = length == 2
                                   ? static_cast<unsigned char>(text[at + 1])
                                   : 0x2000U | (static_cast<unsigned char>(text[at + 2]) & 0x3FU);
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += hexDigits[(codePoint >> shift) & 0xF];
    }
}

} // namespace

void makeOneLine(std::string &text) {
    std::size_t at = 0;
    while (at < text.size() && controlLength(text, at) == 0) {
        ++at;
    }
    if (at == text.size()) {
        return;
    }
    std::string out;
    out.reserve(text.size() + 16);
    out.append(text, 0, at);
    while (at < text.size()) {
        const std::size_t length = controlLength(text, at);
        if (length == 0) {
            out += text[at++];
            continue;
        }
        appendEscape(out, text, at, length);
        at += length;
    }
    text = std::move(out);
}

} // namespace Platform::Logging
