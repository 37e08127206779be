#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace ZerezozuCore {

// Where a value sits in a JSON document: object keys and array indices from the top.
class CodingPath {
public:
    using Element = std::variant<std::string, std::size_t>;

    CodingPath() = default;

    CodingPath appending(std::string key) const;
    CodingPath appending(std::size_t index) const;

    const std::vector<Element> &elements() const { return m_elements; }
    bool empty() const { return m_elements.empty(); }

    // The path as log lines show it: ["zerezozuList", "Index 0", "name"].
    std::string description() const;

private:
    std::vector<Element> m_elements;
};

// Why a value could not be read, with the context a log line needs to find the fault.
class DecodingError : public std::exception {
public:
    enum class Kind {
        TypeMismatch,  // a present value of another type than expected
        ValueNotFound, // null where a value is required
        KeyNotFound,   // a required key is missing
        DataCorrupted, // unreadable text, a malformed date or Base64, a number out of range
    };

    DecodingError(Kind kind, std::string type, std::optional<std::string> codingKey,
                  CodingPath codingPath, std::string debugDescription,
                  std::optional<std::string> underlyingError = std::nullopt);

    Kind kind() const { return m_kind; }
    // The unqualified name of the expected type (type mismatch, value not found).
    const std::string &type() const { return m_type; }
    // The missing key (key not found).
    const std::optional<std::string> &codingKey() const { return m_codingKey; }
    const CodingPath &codingPath() const { return m_codingPath; }
    const std::string &debugDescription() const { return m_debugDescription; }
    const std::optional<std::string> &underlyingError() const { return m_underlyingError; }

    // "typeMismatch", "valueNotFound", "keyNotFound", "dataCorrupted".
    std::string kindName() const;
    // The missing key in its debug form: CodingKeys(stringValue: "name", intValue: nil).
    std::string codingKeyDescription() const;
    // Context(codingPath: [...], debugDescription: "...", underlyingError: nil)
    std::string contextDescription() const;

    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    std::string m_type;
    std::optional<std::string> m_codingKey;
    CodingPath m_codingPath;
    std::string m_debugDescription;
    std::optional<std::string> m_underlyingError;
    std::string m_what;
};

} // namespace ZerezozuCore
