/*
 * Converts a region to its text and back, and builds the JSON coding on that pair. The spellings
 * in rawValue and regionFromRawValue must match, or encoded values no longer decode.
 */
#include "Zerezozu/Models/Region.h"

std::string_view rawValue(Region region) {
    switch (region) {
    case Region::cn:
        return "cn";
    case Region::global:
        return "global";
    }
    return "global"; // unreachable: every case returns
}

std::optional<Region> regionFromRawValue(std::string_view rawValue) {
    if (rawValue == "cn") {
        return Region::cn;
    }
    if (rawValue == "global") {
        return Region::global;
    }
    return std::nullopt;
}

namespace ZerezozuCore {

Json JsonCoding<Region>::encode(Region region, const JsonEncoder &encoder) {
    return encoder.toJson(std::string(rawValue(region)));
}

Region JsonCoding<Region>::decode(const JsonValue &value) {
    const std::string text = value.decode<std::string>();
    const std::optional<Region> region = regionFromRawValue(text);
    if (!region) {
        // Has to leave by throwing, since the return below dereferences the optional.
        value.throwDataCorrupted("Cannot initialize Region from invalid String value " + text);
    }
    return *region;
}

} // namespace ZerezozuCore
