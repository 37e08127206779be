#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string>
#include <string_view>

// The two regional editions of the service: the one for China and the global one. The region
// chooses the backend a request goes to.
enum class Region {
    cn,
    global,
};

// "cn" or "global": the raw value, which is also the name log lines print.
std::string_view rawValue(Region region);
// The region of an exact raw value; none for any other text (upper case included).
std::optional<Region> regionFromRawValue(std::string_view rawValue);

namespace ZerezozuCore {

template<>
struct JsonTypeName<Region> {
    static std::string name() { return "Region"; }
};

// Coded as its raw value; any other string does not read.
template<>
struct JsonCoding<Region> {
    static Json encode(Region region, const JsonEncoder &encoder);
    static Region decode(const JsonValue &value);
};

} // namespace ZerezozuCore
