/*
 * Holds the built-in palettes and routes colour requests to each palette's two strategies. The
 * constructor fills in default strategies, so colorForSlice and colorForText normally just
 * delegate. Each built-in is a static inside its own function, and all() gathers copies of them
 * into one list. palette() searches that list by id, while defaultPalette() is a separate choice
 * left to the caller.
 */
#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"

#include "Packages/SpinWheel/Sources/Palettes/DefaultSliceColorStrategy.h"
#include "Packages/SpinWheel/Sources/Palettes/DefaultTextColorStrategy.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace SpinWheel {
namespace {

// Opaque sRGB colours written as 0xRRGGBB.
std::vector<QColor> colors(std::initializer_list<std::uint32_t> hexValues) {
    // Each channel is shifted down to the low byte and masked: 0xD63339 becomes red 214, green 51
    // and blue 57.
    std::vector<QColor> result;
    result.reserve(hexValues.size());
    for (const std::uint32_t hex : hexValues)
        result.push_back(QColor::fromRgb((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF));
    return result;
}

} // namespace

// The default slice strategy reads the member m_colorPalette, because the parameter has already
// been moved from. This relies on m_colorPalette being declared before m_sliceColorStrategy in the
// class, as members are initialised in declaration order.
WheelPalette::WheelPalette(std::string id, std::string name, std::vector<QColor> colorPalette,
                           std::shared_ptr<const ColorStrategy> sliceColorStrategy,
                           std::shared_ptr<const ColorStrategy> textColorStrategy)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_colorPalette(std::move(colorPalette))
    , m_sliceColorStrategy(sliceColorStrategy
                               ? std::move(sliceColorStrategy)
                               : std::make_shared<const DefaultSliceColorStrategy>(m_colorPalette))
    , m_textColorStrategy(textColorStrategy ? std::move(textColorStrategy)
                                            : std::make_shared<const DefaultTextColorStrategy>()) {}

// The strategy receives position and total unchanged, so any range handling is up to it.
QColor WheelPalette::colorForSlice(int at, int total, WheelSliceState state) const {
    return m_sliceColorStrategy->color(at, total, state);
}

QColor WheelPalette::colorForText(int at, int total, WheelSliceState state) const {
    return m_textColorStrategy->color(at, total, state);
}

// Function-local statics: each palette is made on first use, safely when first uses race.
WheelPalette WheelPalette::vibrant() {
    // The copies returned share this palette's strategy objects, since the members are shared
    // pointers.
    static const WheelPalette palette(
        "vibrant", "Classic",
        colors({0xD63339, 0xEB6F3E, 0x82AF48, 0x3F90BB, 0x1F59CE, 0x7C36D3, 0xB930C4, 0xD6376B}));
    return palette;
}

WheelPalette WheelPalette::california() {
    static const WheelPalette palette("california", "California",
                                      colors({0xCF5A5B, 0xD17C45, 0xCC9943, 0x6798AC, 0x6C8CBE,
                                              0x6C78BE, 0x8368C6, 0xB16DBC, 0x727B86, 0x7D847D}));
    return palette;
}

WheelPalette WheelPalette::helloMac() {
    // The id differs from the shown name here; palette() matches "hello_mac", not "Hello".
    static const WheelPalette palette(
        "hello_mac", "Hello", colors({0xA9BDB3, 0xE4CB9D, 0xDFAD99, 0xE5BAB2, 0xABACC7, 0xACBDD0}));
    return palette;
}

WheelPalette WheelPalette::macaron() {
    static const WheelPalette palette("macaron", "Macaron",
                                      colors({0xF1E1E1, 0xEBADBD, 0xFAE4AF, 0x9AD9D4, 0xA0C8DF}));
    return palette;
}

WheelPalette WheelPalette::pink() {
    static const WheelPalette palette("pink", "Pink", colors({0xFF6289, 0xFF93AC}));
    return palette;
}

WheelPalette WheelPalette::red() {
    static const WheelPalette palette("red", "Red", colors({0xD34B47, 0xE47F75}));
    return palette;
}

WheelPalette WheelPalette::blue() {
    static const WheelPalette palette("blue", "Blue", colors({0x055C9D, 0x0E86D4}));
    return palette;
}

WheelPalette WheelPalette::green() {
    static const WheelPalette palette("green", "Green", colors({0x36802D, 0x77AB59}));
    return palette;
}

WheelPalette WheelPalette::orange() {
    static const WheelPalette palette("orange", "Orange", colors({0xEC5D29, 0xEF8E34}));
    return palette;
}

WheelPalette WheelPalette::pastel() {
    static const WheelPalette palette("pastel", "Pastel", colors({0xFFAAA5, 0xFF8B94}));
    return palette;
}

WheelPalette WheelPalette::defaultPalette() {
    // Follows vibrant, so its id is "vibrant" and it equals the first entry of all().
    return vibrant();
}

const std::vector<WheelPalette> &WheelPalette::all() {
    // The first call also creates every palette in the list; the order written here is the order
    // callers see.
    static const std::vector<WheelPalette> palettes = {
        vibrant(), california(), helloMac(), macaron(), pink(),
        red(),     blue(),       green(),    orange(),  pastel(),
    };
    return palettes;
}

// Does not fall back to defaultPalette: a caller that needs a palette must handle the empty result
// itself.
std::optional<WheelPalette> WheelPalette::palette(const std::optional<std::string> &id) {
    if (!id)
        return std::nullopt;
    for (const WheelPalette &candidate : all()) {
        // The match is exact and case-sensitive: "pink" is found, "Pink" is not.
        if (candidate.id() == *id)
            return candidate;
    }
    return std::nullopt;
}

} // namespace SpinWheel
