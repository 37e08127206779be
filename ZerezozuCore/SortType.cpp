#include "ZerezozuCore/SortType.h"

#include <array>
#include <utility>

namespace ZerezozuCore {
namespace {

constexpr std::string_view orderKey = "_0";

// The case names that make up the JSON form, in declaration order.
constexpr std::array<std::pair<SortType::Kind, std::string_view>, 5> kindKeys{{
    {SortType::Kind::name, "name"},
    {SortType::Kind::createdAt, "createdAt"},
    {SortType::Kind::updatedAt, "updatedAt"},
    {SortType::Kind::lastUsedAt, "lastUsedAt"},
    {SortType::Kind::custom, "custom"},
}};

constexpr std::array<std::pair<SortOrder, std::string_view>, 2> orderKeys{{
    {SortOrder::forward, "forward"},
    {SortOrder::reverse, "reverse"},
}};

std::string_view keyOf(SortType::Kind kind) {
    for (const auto &[candidate, key] : kindKeys) {
        if (candidate == kind) {
            return key;
        }
    }
    return {};
}

std::string_view keyOf(SortOrder order) {
    return order == SortOrder::forward ? orderKeys[0].second : orderKeys[1].second;
}

// An enumeration is written as an object with exactly one key, its case name; only the case
// names count when reading, and anything but exactly one of them is a type mismatch.
template<class Case, std::size_t count>
Case decodeCase(const JsonObject &object, std::string_view typeName,
                const std::array<std::pair<Case, std::string_view>, count> &cases,
                std::string_view &foundKey) {
    std::size_t found = 0;
    Case result = cases.front().first;
    for (const auto &[candidate, key] : cases) {
        if (object.contains(key)) {
            ++found;
            result = candidate;
            foundKey = key;
        }
    }
    if (found != 1) {
        throw DecodingError(DecodingError::Kind::TypeMismatch, std::string(typeName), std::nullopt,
                            object.codingPath(), "Invalid number of keys found, expected one.");
    }
    return result;
}

Json encodeOrder(SortOrder order) {
    Json json = Json::object();
    json[std::string(keyOf(order))] = Json::object();
    return json;
}

SortOrder decodeOrder(const JsonValue &value) {
    const JsonObject object = value.object();
    std::string_view key;
    const SortOrder order = decodeCase(object, "SortOrder", orderKeys, key);
    // A case without payload still has to be an object.
    object.at(key)->object();
    return order;
}

} // namespace

SortType SortType::toggled() const {
    if (!m_order) {
        return *this;
    }
    return SortType(m_kind,
                    *m_order == SortOrder::forward ? SortOrder::reverse : SortOrder::forward);
}

Json SortType::encode(const JsonEncoder &) const {
    Json payload = Json::object();
    if (m_order) {
        payload[std::string(orderKey)] = encodeOrder(*m_order);
    }
    Json json = Json::object();
    json[std::string(keyOf(m_kind))] = std::move(payload);
    return json;
}

SortType SortType::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    std::string_view key;
    const Kind kind = decodeCase(object, typeName, kindKeys, key);
    const JsonObject payload = object.at(key)->object();
    if (kind == Kind::custom) {
        return custom();
    }
    const std::optional<JsonValue> order = payload.at(orderKey);
    if (!order) {
        payload.throwKeyNotFound(orderKey);
    }
    if (order->isNull()) {
        payload.throwValueNotFound(orderKey, "SortOrder");
    }
    return SortType(kind, decodeOrder(*order));
}

} // namespace ZerezozuCore

std::size_t std::hash<ZerezozuCore::SortType>::operator()(
    const ZerezozuCore::SortType &sortType) const noexcept {
    // The case first, then the order; custom has none and hashes as its case alone.
    std::size_t seed = std::hash<int>{}(static_cast<int>(sortType.kind()));
    if (const auto order = sortType.order()) {
        seed ^= std::hash<int>{}(static_cast<int>(*order)) + 0x9e3779b97f4a7c15ULL + (seed << 6) +
                (seed >> 2);
    }
    return seed;
}
