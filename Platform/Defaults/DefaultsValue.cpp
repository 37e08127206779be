/*
 * Reads the variant back as one requested kind and gives nothing when it holds another. Results
 * are copies, so the value stays intact, except that data() on an expiring value moves the bytes
 * out. The two numeric readers alone accept a second kind, integers for number() and whole reals
 * for integer().
 */
#include "Platform/Defaults/DefaultsValue.h"

#include <cmath>

namespace Platform {

namespace {

template<typename T, typename Variant>
std::optional<T> alternative(const Variant &value) {
    if (const auto *held = std::get_if<T>(&value)) {
        return *held;
    }
    return std::nullopt;
}

} // namespace

std::optional<DefaultsValue::Bytes> DefaultsValue::data() const & {
    return alternative<Bytes>(m_value);
}

std::optional<DefaultsValue::Bytes> DefaultsValue::data() && {
    if (Bytes *bytes = std::get_if<Bytes>(&m_value)) {
        return std::move(*bytes);
    }
    return std::nullopt;
}

std::optional<std::string> DefaultsValue::string() const {
    return alternative<std::string>(m_value);
}

std::optional<double> DefaultsValue::number() const {
    if (const auto *integral = std::get_if<std::int64_t>(&m_value)) {
        // Beyond 2^53 a double cannot hold every integer, so 9007199254740993 comes back as
        // 9007199254740992.
        return static_cast<double>(*integral);
    }
    return alternative<double>(m_value);
}

std::optional<std::int64_t> DefaultsValue::integer() const {
    if (const auto *integral = std::get_if<std::int64_t>(&m_value)) {
        return *integral;
    }
    const auto *real = std::get_if<double>(&m_value);
    // 2^63 is exactly representable; anything at or beyond it (and NaN) has no int64 value.
    constexpr double limit = 9223372036854775808.0;
    // The range test is negated so that NaN, which fails both comparisons, is refused. It must
    // pass before the cast, which is undefined for a real out of range: 4.0 gives 4, 4.5 gives
    // nothing.
    if (real == nullptr || !(*real >= -limit && *real < limit) || std::trunc(*real) != *real) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*real);
}

std::optional<bool> DefaultsValue::boolean() const {
    return alternative<bool>(m_value);
}

std::optional<DefaultsValue::List> DefaultsValue::list() const {
    return alternative<List>(m_value);
}

std::optional<DefaultsValue::Map> DefaultsValue::map() const {
    return alternative<Map>(m_value);
}

} // namespace Platform
