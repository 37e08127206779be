#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace ZerezozuCore {

// A sort direction: forward is ascending (smaller, older, alphabetically earlier first).
enum class SortOrder {
    forward,
    reverse,
};

// How the decision list is ordered: by one of four keys in either direction, or in the user's
// own order.
class SortType {
public:
    enum class Kind {
        name,
        createdAt,
        updatedAt,
        lastUsedAt,
        custom,
    };

    static constexpr std::string_view typeName = "SortType";

    static SortType name(SortOrder order) { return SortType(Kind::name, order); }
    static SortType createdAt(SortOrder order) { return SortType(Kind::createdAt, order); }
    static SortType updatedAt(SortOrder order) { return SortType(Kind::updatedAt, order); }
    static SortType lastUsedAt(SortOrder order) { return SortType(Kind::lastUsedAt, order); }
    static SortType custom() { return SortType(Kind::custom, std::nullopt); }
    // The user's own order.
    static SortType defaultValue() { return custom(); }

    Kind kind() const { return m_kind; }
    // Absent for custom.
    std::optional<SortOrder> order() const { return m_order; }

    // The same kind in the opposite direction; custom stays custom.
    SortType toggled() const;
    bool isSameKind(const SortType &other) const { return m_kind == other.m_kind; }

    friend bool operator==(const SortType &, const SortType &) = default;

    Json encode(const JsonEncoder &encoder) const;
    static SortType decode(const JsonValue &value);

private:
    SortType(Kind kind, std::optional<SortOrder> order)
        : m_kind(kind)
        , m_order(order) {}

    Kind m_kind;
    std::optional<SortOrder> m_order;
};

} // namespace ZerezozuCore

template<>
struct std::hash<ZerezozuCore::SortType> {
    std::size_t operator()(const ZerezozuCore::SortType &sortType) const noexcept;
};
