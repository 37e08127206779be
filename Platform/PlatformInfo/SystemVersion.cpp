/*
 * Converts system versions between text and three numbers. What text() writes for non-negative
 * parts, parse() reads back as the same version, since a dropped patch is read as 0.
 */
#include "Platform/PlatformInfo/SystemVersion.h"

#include <charconv>

namespace Platform {

std::optional<SystemVersion> SystemVersion::parse(std::string_view text) {
    int parts[3] = {0, 0, 0};
    int count = 0;
    while (true) {
        // The digit test keeps out "-1", which from_chars would accept, and catches "17." when the
        // loop comes round with nothing left. The count test refuses a fourth part before it could
        // index past the array.
        if (count == 3 || text.empty() || text.front() < '0' || text.front() > '9') {
            return std::nullopt;
        }
        const auto [end, error] =
            std::from_chars(text.data(), text.data() + text.size(), parts[count]);
        // A part too large for an int ends here.
        if (error != std::errc()) {
            return std::nullopt;
        }
        ++count;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (text.empty()) {
            return SystemVersion{parts[0], parts[1], parts[2]};
        }
        if (text.front() != '.') {
            return std::nullopt;
        }
        text.remove_prefix(1);
    }
}

std::string SystemVersion::text() const {
    std::string result = std::to_string(major) + "." + std::to_string(minor);
    if (patch != 0) {
        result += "." + std::to_string(patch);
    }
    return result;
}

} // namespace Platform
