/*
 * Turns a hardware identifier into a readable device name. The overload without a parameter asks
 * the platform for the identifier and passes it to the other, which searches the name table first,
 * then the simulator identifiers, and falls back to the identifier itself. Both lists are
 * compile-time constants that nothing changes, so the lookup keeps no state and needs no setup or
 * order of calls. A newly supported device needs only a new row in the table and a matching array
 * size.
 */
#include "Zerezozu/Domain/Utilities/Device.h"

#include "Platform/PlatformInfo/PlatformInfo.h"

#include <array>

namespace {

using namespace std::string_view_literals;

// clang-format off
constexpr std::array<Device::Entry, 110> nameTable{{
    {"iPhone10,1"sv, "iPhone 8"sv},
    {"iPhone10,4"sv, "iPhone 8"sv},
    {"iPhone10,2"sv, "iPhone 8 Plus"sv},
    {"iPhone10,5"sv, "iPhone 8 Plus"sv},
    {"iPhone10,3"sv, "iPhone X Global"sv},
    {"iPhone10,6"sv, "iPhone X GSM"sv},
    {"iPhone11,2"sv, "iPhone XS"sv},
    {"iPhone11,4"sv, "iPhone XS Max"sv},
    {"iPhone11,6"sv, "iPhone XS Max Global"sv},
    {"iPhone11,8"sv, "iPhone XR"sv},
    {"iPhone12,1"sv, "iPhone 11"sv},
    {"iPhone12,3"sv, "iPhone 11 Pro"sv},
    {"iPhone12,5"sv, "iPhone 11 Pro Max"sv},
    {"iPhone12,8"sv, "iPhone SE (2nd Gen)"sv},
    {"iPhone13,1"sv, "iPhone 12 mini"sv},
    {"iPhone13,2"sv, "iPhone 12"sv},
    {"iPhone13,3"sv, "iPhone 12 Pro"sv},
    {"iPhone13,4"sv, "iPhone 12 Pro Max"sv},
    {"iPhone14,2"sv, "iPhone 13 Pro"sv},
    {"iPhone14,3"sv, "iPhone 13 Pro Max"sv},
    {"iPhone14,4"sv, "iPhone 13 mini"sv},
    {"iPhone14,5"sv, "iPhone 13"sv},
    {"iPhone14,6"sv, "iPhone SE (3rd Gen)"sv},
    {"iPhone14,7"sv, "iPhone 14"sv},
    {"iPhone14,8"sv, "iPhone 14 Plus"sv},
    {"iPhone15,2"sv, "iPhone 14 Pro"sv},
    {"iPhone15,3"sv, "iPhone 14 Pro Max"sv},
    {"iPhone15,4"sv, "iPhone 15"sv},
    {"iPhone15,5"sv, "iPhone 15 Plus"sv},
    {"iPhone16,1"sv, "iPhone 15 Pro"sv},
    {"iPhone16,2"sv, "iPhone 15 Pro Max"sv},
    {"iPhone17,1"sv, "iPhone 16 Pro"sv},
    {"iPhone17,2"sv, "iPhone 16 Pro Max"sv},
    {"iPhone17,3"sv, "iPhone 16"sv},
    {"iPhone17,4"sv, "iPhone 16 Plus"sv},
    {"iPhone17,5"sv, "iPhone 16e"sv},
    {"iPhone18,1"sv, "iPhone 17 Pro"sv},
    {"iPhone18,2"sv, "iPhone 17 Pro Max"sv},
    {"iPhone18,3"sv, "iPhone 17"sv},
    {"iPhone18,4"sv, "iPhone Air"sv},
    {"iPad6,11"sv, "iPad (2017)"sv},
    {"iPad6,12"sv, "iPad (2017)"sv},
    {"iPad7,5"sv, "iPad 6th Gen (WiFi)"sv},
    {"iPad7,6"sv, "iPad 6th Gen (WiFi+Cellular)"sv},
    {"iPad7,11"sv, "iPad 7th Gen 10.2-inch (WiFi)"sv},
    {"iPad7,12"sv, "iPad 7th Gen 10.2-inch (WiFi+Cellular)"sv},
    {"iPad11,6"sv, "iPad 8th Gen (WiFi)"sv},
    {"iPad11,7"sv, "iPad 8th Gen (WiFi+Cellular)"sv},
    {"iPad12,1"sv, "iPad 9th Gen (WiFi)"sv},
    {"iPad12,2"sv, "iPad 9th Gen (WiFi+Cellular)"sv},
    {"iPad13,18"sv, "iPad 10th Gen"sv},
    {"iPad13,19"sv, "iPad 10th Gen"sv},
    {"iPad15,7"sv, "iPad 11th Gen (WiFi)"sv},
    {"iPad15,8"sv, "iPad 11th Gen (WiFi+Cellular)"sv},
    {"iPad11,1"sv, "iPad mini (5th Gen)"sv},
    {"iPad11,2"sv, "iPad mini (5th Gen)"sv},
    {"iPad14,1"sv, "iPad mini 6th Gen (WiFi)"sv},
    {"iPad14,2"sv, "iPad mini 6th Gen (WiFi+Cellular)"sv},
    {"iPad16,1"sv, "iPad mini 7th Gen (WiFi)"sv},
    {"iPad16,2"sv, "iPad mini 7th Gen (WiFi+Cellular)"sv},
    {"iPad11,3"sv, "iPad Air (3rd Gen)"sv},
    {"iPad11,4"sv, "iPad Air (3rd Gen)"sv},
    {"iPad13,1"sv, "iPad Air 4th Gen (WiFi)"sv},
    {"iPad13,2"sv, "iPad Air 4th Gen (WiFi+Cellular)"sv},
    {"iPad13,16"sv, "iPad Air 5th Gen (WiFi)"sv},
    {"iPad13,17"sv, "iPad Air 5th Gen (WiFi+Cellular)"sv},
    {"iPad14,8"sv, "iPad Air 11 inch 6th Gen (WiFi)"sv},
    {"iPad14,9"sv, "iPad Air 11 inch 6th Gen (WiFi+Cellular)"sv},
    {"iPad14,10"sv, "iPad Air 13 inch 6th Gen (WiFi)"sv},
    {"iPad14,11"sv, "iPad Air 13 inch 6th Gen (WiFi+Cellular)"sv},
    {"iPad15,3"sv, "iPad Air 11-inch 7th Gen (WiFi)"sv},
    {"iPad15,4"sv, "iPad Air 11-inch 7th Gen (WiFi+Cellular)"sv},
    {"iPad15,5"sv, "iPad Air 13-inch 7th Gen (WiFi)"sv},
    {"iPad15,6"sv, "iPad Air 13-inch 7th Gen (WiFi+Cellular)"sv},
    {"iPad6,3"sv, "iPad Pro (9.7-inch, WiFi)"sv},
    {"iPad6,4"sv, "iPad Pro (9.7-inch, WiFi+LTE)"sv},
    {"iPad6,7"sv, "iPad Pro (12.9-inch, WiFi)"sv},
    {"iPad6,8"sv, "iPad Pro (12.9-inch, WiFi+LTE)"sv},
    {"iPad7,1"sv, "iPad Pro 2nd Gen (WiFi)"sv},
    {"iPad7,2"sv, "iPad Pro 2nd Gen (WiFi+Cellular)"sv},
    {"iPad7,3"sv, "iPad Pro 10.5-inch (2nd Gen)"sv},
    {"iPad7,4"sv, "iPad Pro 10.5-inch (2nd Gen)"sv},
    {"iPad8,1"sv, "iPad Pro 11-inch 3rd Gen (WiFi)"sv},
    {"iPad8,2"sv, "iPad Pro 11-inch 3rd Gen (1TB, WiFi)"sv},
    {"iPad8,3"sv, "iPad Pro 11-inch 3rd Gen (WiFi+Cellular)"sv},
    {"iPad8,4"sv, "iPad Pro 11-inch 3rd Gen (1TB, WiFi+Cellular)"sv},
    {"iPad8,5"sv, "iPad Pro 12.9-inch 3rd Gen (WiFi)"sv},
    {"iPad8,6"sv, "iPad Pro 12.9-inch 3rd Gen (1TB, WiFi)"sv},
    {"iPad8,7"sv, "iPad Pro 12.9-inch 3rd Gen (WiFi+Cellular)"sv},
    {"iPad8,8"sv, "iPad Pro 12.9-inch 3rd Gen (1TB, WiFi+Cellular)"sv},
    {"iPad8,9"sv, "iPad Pro 11-inch 4th Gen (WiFi)"sv},
    {"iPad8,10"sv, "iPad Pro 11-inch 4th Gen (WiFi+Cellular)"sv},
    {"iPad8,11"sv, "iPad Pro 12.9-inch 4th Gen (WiFi)"sv},
    {"iPad8,12"sv, "iPad Pro 12.9-inch 4th Gen (WiFi+Cellular)"sv},
    {"iPad13,4"sv, "iPad Pro 11-inch 5th Gen"sv},
    {"iPad13,5"sv, "iPad Pro 11-inch 5th Gen"sv},
    {"iPad13,6"sv, "iPad Pro 11-inch 5th Gen"sv},
    {"iPad13,7"sv, "iPad Pro 11-inch 5th Gen"sv},
    {"iPad16,3"sv, "iPad Pro 11-inch 5th Gen"sv},
    {"iPad16,4"sv, "iPad Pro 11-inch 5th Gen"sv},
    {"iPad13,8"sv, "iPad Pro 12.9-inch 5th Gen"sv},
    {"iPad13,9"sv, "iPad Pro 12.9-inch 5th Gen"sv},
    {"iPad13,10"sv, "iPad Pro 12.9-inch 5th Gen"sv},
    {"iPad13,11"sv, "iPad Pro 12.9-inch 5th Gen"sv},
    {"iPad14,3"sv, "iPad Pro 11-inch 4th Gen"sv},
    {"iPad14,4"sv, "iPad Pro 11-inch 4th Gen"sv},
    {"iPad14,5"sv, "iPad Pro 12.9-inch 6th Gen"sv},
    {"iPad14,6"sv, "iPad Pro 12.9-inch 6th Gen"sv},
    {"iPad16,5"sv, "iPad Pro 12.9-inch 7th Gen"sv},
    {"iPad16,6"sv, "iPad Pro 12.9-inch 7th Gen"sv},
}};
// clang-format on

// Identifiers of a simulator: the host machine's architecture.
constexpr std::array simulatorIdentifiers{"arm64"sv, "i386"sv, "x86_64"sv};

} // namespace

// Holds no name of its own: the result follows from whatever identifier the platform reports at
// that moment, so both overloads give the same name for the same identifier.
std::string Device::modelName() {
    // The called overload returns a string of its own, so the result does not depend on how long
    // the platform's text lives.
    return modelName(Platform::PlatformInfo::deviceModelIdentifier());
}

// Every input gets an answer: there is no error or empty marker for an unknown device. For
// example, "iPhone14,7" gives "iPhone 14", "arm64" gives "Simulator", and "iPhone99,1", which is
// in neither list, comes back as "iPhone99,1".
std::string Device::modelName(std::string_view identifier) {
    // A linear scan is enough for 110 short rows, and the first match wins. Identifiers must
    // therefore stay unique, while names may repeat: "iPhone10,1" and "iPhone10,4" are both
    // "iPhone 8". The array size must equal the number of rows: a larger one would add rows with
    // an empty identifier, which would match an empty input and give an empty name.
    for (const Entry &entry : nameTable) {
        // Compares the whole text, since some identifiers begin with another one: "iPad8,1" is a
        // prefix of "iPad8,10", which names a different model.
        if (entry.identifier == identifier) {
            // Copies the table's text, so the caller owns the name and may change it.
            return std::string(entry.name);
        }
    }
    // Reached only when no row matched, so a table row would win over a simulator identifier of
    // the same text.
    for (const std::string_view simulator : simulatorIdentifiers) {
        if (simulator == identifier) {
            // The three architectures share one name, so the result no longer tells which kind of
            // host the simulator runs on.
            return "Simulator";
        }
    }
    // Keeping the raw identifier lets a reader of the log still tell which device it was, even
    // before the table knows its name.
    return std::string(identifier);
}

// Gives read access to the same rows the lookup searches, so a caller sees exactly the names that
// modelName() can find there.
std::span<const Device::Entry> Device::table() {
    // The span points at the constant array without copying it. The array lives as long as the
    // program, so the span and the text views in its rows stay valid for any caller.
    return nameTable;
}
