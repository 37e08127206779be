#pragma once

#include "Platform/Cloud/Reference.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Platform::Cloud {

// One field value of a record: each kind the records store. Every kind is a plain value, so a
// record can be copied, compared and written to the database as it is.
using RecordValue =
    std::variant<bool, std::int64_t, double, std::string, ZerezozuCore::Date, ZerezozuCore::Bytes,
                 std::vector<std::string>, Reference, std::vector<Reference>>;

template<class T, class Variant>
struct IsVariantAlternative : std::false_type {};
template<class T, class... Kinds>
struct IsVariantAlternative<T, std::variant<Kinds...>>
    : std::bool_constant<(std::is_same_v<T, Kinds> || ...)> {};

// Whether T is exactly one of the kinds a RecordValue holds.
template<class T>
concept RecordValueKind = IsVariantAlternative<T, RecordValue>::value;

} // namespace Platform::Cloud
