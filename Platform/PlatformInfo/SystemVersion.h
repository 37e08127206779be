#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// An operating-system version such as 26.0 or 17.4.1; a missing part counts as 0.
struct SystemVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;

    // "17", "17.4" or "17.4.1": one to three parts of digits. Anything else gives none.
    static std::optional<SystemVersion> parse(std::string_view text);

    // The short form: "26.0", "17.4.1" (the patch only when it is not 0).
    std::string text() const;

    friend auto operator<=>(const SystemVersion &, const SystemVersion &) = default;
};

} // namespace Platform
