/*
 * Turns a coin design into its stored text and back, for JSON as well as for plain text. The texts
 * are spelled once, in `rawValue`; reading walks the list of designs and compares each one's text.
 */
#include "Zerezozu/Domain/Models/CoinType.h"

#include <array>
#include <string>

namespace {

// Reading finds only the designs listed here. A design added to the enum and to `rawValue` but not
// here would be written and then rejected on reading.
constexpr std::array knownCoinTypes = {CoinType::panda,  CoinType::chinese,     CoinType::rome,
                                       CoinType::pirate, CoinType::constantine, CoinType::chip};

} // namespace

std::string_view rawValue(CoinType type) {
    switch (type) {
    case CoinType::panda:
        return "panda";
    case CoinType::chinese:
        return "chinese";
    case CoinType::rome:
        return "rome";
    case CoinType::pirate:
        return "pirate";
    case CoinType::constantine:
        return "constantine";
    case CoinType::chip:
        return "chip";
    }
    // Reached only by a value outside the enum.
    return {};
}

std::optional<CoinType> coinTypeFromRawValue(std::string_view text) {
    for (const CoinType type : knownCoinTypes) {
        if (rawValue(type) == text) {
            return type;
        }
    }
    return std::nullopt;
}

namespace ZerezozuCore {

Json JsonCoding<CoinType>::encode(CoinType type, const JsonEncoder &encoder) {
    return encoder.toJson(std::string(rawValue(type)));
}

CoinType JsonCoding<CoinType>::decode(const JsonValue &value) {
    const std::string text = value.decode<std::string>();
    const std::optional<CoinType> type = coinTypeFromRawValue(text);
    if (!type) {
        // Must not return, since an empty optional is dereferenced below otherwise.
        value.throwDataCorrupted("Cannot initialize CoinType from invalid String value " + text);
    }
    return *type;
}

} // namespace ZerezozuCore
