/*
 * Builds a UUID from sixteen random bytes, with six bits fixed, written as hex with hyphens.
 */
#include "ZerezozuCore/Uuid.h"

#include "ZerezozuCore/SecureRandom.h"

#include <array>
#include <cstdint>

namespace ZerezozuCore {

std::string makeUuidString() {
    std::array<std::uint8_t, 16> bytes{};
    currentRandomSource().fill(bytes);
    // Only the high four bits are fixed: 0xF7 becomes 0x47.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Bytes group as 4-2-2-2-6: 32 digits and 4 hyphens.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace ZerezozuCore
