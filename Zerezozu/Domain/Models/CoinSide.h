#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <QString>
#include <optional>
#include <string_view>

// The side a flipped coin landed on. Stored by its raw value, the case name.
enum class CoinSide {
    heads,
    tails,
};

// "heads", "tails".
std::string_view rawValue(CoinSide side);
// The side whose raw value is exactly `rawValue` (case-sensitive); none for any other text.
std::optional<CoinSide> coinSideFromRawValue(std::string_view rawValue);

// The side's name in the current language ("coin_heads", "coin_tails"), never the raw value.
QString localizedName(CoinSide side);

namespace ZerezozuCore {

template<>
struct JsonTypeName<CoinSide> {
    static std::string name() { return "CoinSide"; }
};

// Written as the raw-value string; any other string, or a non-string, does not read.
template<>
struct JsonCoding<CoinSide> {
    static Json encode(CoinSide side, const JsonEncoder &encoder);
    static CoinSide decode(const JsonValue &value);
};

} // namespace ZerezozuCore
