#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The raw texts of an enumeration's cases, in declaration order, and the lookups both ways. The
// comparison is exact (case-sensitive).
template<class Enum, std::size_t Count>
class RawValueTable {
public:
    constexpr explicit RawValueTable(std::array<std::pair<Enum, std::string_view>, Count> entries)
        : m_entries(entries) {}

    constexpr std::string_view rawValue(Enum value) const {
        for (const auto &[entry, text] : m_entries) {
            if (entry == value) {
                return text;
            }
        }
        return {};
    }

    constexpr std::optional<Enum> fromRawValue(std::string_view text) const {
        for (const auto &[entry, raw] : m_entries) {
            if (raw == text) {
                return entry;
            }
        }
        return std::nullopt;
    }

    // Every case in declaration order.
    constexpr std::array<Enum, Count> allCases() const {
        std::array<Enum, Count> cases{};
        for (std::size_t index = 0; index < Count; ++index) {
            cases[index] = m_entries[index].first;
        }
        return cases;
    }

private:
    std::array<std::pair<Enum, std::string_view>, Count> m_entries;
};

// Reads a case from a JSON string. Another string gives `fallback`, or without one fails as data
// corrupted, naming the type and the text; a value that is not a string fails as a type mismatch.
template<class Enum, std::size_t Count>
Enum decodeRawValue(const ZerezozuCore::JsonValue &value, const RawValueTable<Enum, Count> &table,
                    std::string_view typeName,
                    std::type_identity_t<std::optional<Enum>> fallback = std::nullopt) {
    const auto text = value.decode<std::string>();
    if (const std::optional<Enum> found = table.fromRawValue(text)) {
        return *found;
    }
    if (!fallback) {
        value.throwDataCorrupted("Cannot initialize " + std::string(typeName) +
                                 " from invalid String value " + text);
    }
    return *fallback;
}
