/*
 * Turns the place and cause of a decoding failure into text. A CodingPath grows by copying: each
 * appending leaves the path it was called on as it was, so siblings can extend one parent path.
 * DecodingError takes its path whole and joins kind, path and description into the what() text
 * once, when it is built. The path, key and context descriptions share one quoting helper.
 */
#include "ZerezozuCore/DecodingError.h"

namespace ZerezozuCore {
namespace {

// Escapes the quote and the backslash only, so a"b becomes "a\"b"; a line break goes through as it
// is.
std::string quoted(const std::string &text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            result += '\\';
        }
        result += c;
    }
    return result + "\"";
}

} // namespace

CodingPath CodingPath::appending(std::string key) const {
    CodingPath path = *this;
    path.m_elements.emplace_back(std::move(key));
    return path;
}

CodingPath CodingPath::appending(std::size_t index) const {
    CodingPath path = *this;
    path.m_elements.emplace_back(index);
    return path;
}

std::string CodingPath::description() const {
    std::string result = "[";
    bool first = true;
    for (const Element &element : m_elements) {
        if (!first) {
            result += ", ";
        }
        first = false;
        if (const auto *key = std::get_if<std::string>(&element)) {
            result += quoted(*key);
        } else {
            // An index is quoted like a key: 0 shows as "Index 0".
            result += quoted("Index " + std::to_string(std::get<std::size_t>(element)));
        }
    }
    return result + "]";
}

DecodingError::DecodingError(Kind kind, std::string type, std::optional<std::string> codingKey,
                             CodingPath codingPath, std::string debugDescription,
                             std::optional<std::string> underlyingError)
    : m_kind(kind)
    , m_type(std::move(type))
    , m_codingKey(std::move(codingKey))
    , m_codingPath(std::move(codingPath))
    , m_debugDescription(std::move(debugDescription))
    , m_underlyingError(std::move(underlyingError)) {
    // Needs the members set, as kindName() reads m_kind. Kept in a member because what() returns a
    // pointer into it.
    m_what = kindName() + " at " + m_codingPath.description() + ": " + m_debugDescription;
}

std::string DecodingError::kindName() const {
    switch (m_kind) {
    case Kind::TypeMismatch:
        return "typeMismatch";
    case Kind::ValueNotFound:
        return "valueNotFound";
    case Kind::KeyNotFound:
        return "keyNotFound";
    case Kind::DataCorrupted:
        return "dataCorrupted";
    }
    return "unknown";
}

std::string DecodingError::codingKeyDescription() const {
    return "CodingKeys(stringValue: " + quoted(m_codingKey.value_or("")) + ", intValue: nil)";
}

std::string DecodingError::contextDescription() const {
    // The underlying error goes in unquoted, unlike the debug description.
    return "Context(codingPath: " + m_codingPath.description() +
           ", debugDescription: " + quoted(m_debugDescription) +
           ", underlyingError: " + (m_underlyingError ? *m_underlyingError : std::string("nil")) +
           ")";
}

} // namespace ZerezozuCore
