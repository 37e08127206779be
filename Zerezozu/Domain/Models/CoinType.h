#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string_view>

// The design of the coin the user flips. Stored by its raw value, the case name; `panda` is the
// default design. Deliberately no list of all designs: a screen that lists them names them.
enum class CoinType {
    panda,
    chinese,
    rome,
    pirate,
    constantine,
    chip,
};

// "panda", "chinese", "rome", "pirate", "constantine", "chip".
std::string_view rawValue(CoinType type);
// The design whose raw value is exactly `rawValue` (case-sensitive); none for any other text.
std::optional<CoinType> coinTypeFromRawValue(std::string_view rawValue);

namespace ZerezozuCore {

template<>
struct JsonTypeName<CoinType> {
    static std::string name() { return "CoinType"; }
};

// Written as the raw-value string; any other string, or a non-string, does not read.
template<>
struct JsonCoding<CoinType> {
    static Json encode(CoinType type, const JsonEncoder &encoder);
    static CoinType decode(const JsonValue &value);
};

} // namespace ZerezozuCore
