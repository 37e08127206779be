#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

// Integers a value holds exactly as std::int64_t. Not bool (a kind of its own), not char (a
// character is not meant as a number), and not a 64-bit unsigned type, which may not fit.
template<typename T>
concept ExactInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                       (std::signed_integral<T> || sizeof(T) < sizeof(std::int64_t));

// One value of a defaults suite. The kinds stay apart: bytes are never confused with a string
// (not even one holding Base64), and an integer stays an integer rather than becoming a double.
class DefaultsValue {
public:
    using Bytes = std::vector<std::uint8_t>;
    using List = std::vector<DefaultsValue>;
    using Map = std::map<std::string, DefaultsValue>;

    enum class Kind { data, string, integer, real, boolean, list, map };

    DefaultsValue(Bytes bytes)
        : m_value(std::move(bytes)) {}
    DefaultsValue(std::string text)
        : m_value(std::move(text)) {}
    DefaultsValue(std::string_view text)
        : m_value(std::string(text)) {}
    DefaultsValue(const char *text)
        : m_value(std::string(text)) {}
    DefaultsValue(std::nullptr_t) = delete;
    DefaultsValue(List list)
        : m_value(std::move(list)) {}
    DefaultsValue(Map map)
        : m_value(std::move(map)) {}

    // Constrained so that a pointer never turns into a boolean and every integer is stored
    // exactly (see ExactInteger).
    template<std::same_as<bool> T>
    DefaultsValue(T flag)
        : m_value(flag) {}
    template<ExactInteger T>
    DefaultsValue(T number)
        : m_value(static_cast<std::int64_t>(number)) {}
    template<std::floating_point T>
    DefaultsValue(T number)
        : m_value(static_cast<double>(number)) {}

    Kind kind() const { return static_cast<Kind>(m_value.index()); }

    std::optional<Bytes> data() const &;
    // The bytes moved out, without a copy.
    std::optional<Bytes> data() &&;
    std::optional<std::string> string() const;
    // An integer or a real, as a double.
    std::optional<double> number() const;
    // An integer, or a real that holds an integral value within range.
    std::optional<std::int64_t> integer() const;
    std::optional<bool> boolean() const;
    std::optional<List> list() const;
    std::optional<Map> map() const;

    // Calls `visitor` with the held alternative by reference (Bytes, std::string, std::int64_t,
    // double, bool, List or Map), for code that walks a value without copying it.
    template<typename Visitor>
    decltype(auto) visit(Visitor &&visitor) const {
        return std::visit(std::forward<Visitor>(visitor), m_value);
    }

    bool operator==(const DefaultsValue &other) const = default;

private:
    // The order of the alternatives follows Kind.
    std::variant<Bytes, std::string, std::int64_t, double, bool, List, Map> m_value;
};

} // namespace Platform
