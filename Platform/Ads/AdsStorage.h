#pragma once

#include "Platform/Defaults/UserDefaults.h"

#include <optional>
#include <string_view>

namespace Platform::Ads {

// The suite the ad clients keep their state in, beside the app's defaults.
inline constexpr std::string_view adsSuiteName = "com.larkfen.ads";

// The suite of the app's data as it is now; none when it cannot be used.
inline std::optional<UserDefaults> adsSuite() {
    return UserDefaults::suite(adsSuiteName);
}

} // namespace Platform::Ads
