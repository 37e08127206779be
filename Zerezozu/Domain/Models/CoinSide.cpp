/*
 * Turns a coin side into its stored text and back, and into a translated name. The lookup compares
 * against `rawValue` itself, so writing and reading share one spelling, and the JSON coding goes
 * through the same pair.
 */
#include "Zerezozu/Domain/Models/CoinSide.h"

#include <QtGlobal>
#include <string>

std::string_view rawValue(CoinSide side) {
    switch (side) {
    case CoinSide::heads:
        return "heads";
    case CoinSide::tails:
        return "tails";
    }
    return {};
}

std::optional<CoinSide> coinSideFromRawValue(std::string_view text) {
    // A new side must join this list too, or its text would be written but not read back.
    for (const CoinSide side : {CoinSide::heads, CoinSide::tails}) {
        if (rawValue(side) == text) {
            return side;
        }
    }
    return std::nullopt;
}

QString localizedName(CoinSide side) {
    switch (side) {
    case CoinSide::heads:
        //% "Heads"
        return qtTrId("coin_heads");
    case CoinSide::tails:
        //% "Tails"
        return qtTrId("coin_tails");
    }
    return {};
}

namespace ZerezozuCore {

Json JsonCoding<CoinSide>::encode(CoinSide side, const JsonEncoder &encoder) {
    return encoder.toJson(std::string(rawValue(side)));
}

CoinSide JsonCoding<CoinSide>::decode(const JsonValue &value) {
    const std::string text = value.decode<std::string>();
    const std::optional<CoinSide> side = coinSideFromRawValue(text);
    if (!side) {
        // The dereference below relies on this call leaving by an exception.
        value.throwDataCorrupted("Cannot initialize CoinSide from invalid String value " + text);
    }
    return *side;
}

} // namespace ZerezozuCore
