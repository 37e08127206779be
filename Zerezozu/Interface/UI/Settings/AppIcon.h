#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The six designs the app's icon can take, in the order the app icon screen lists them.
enum class AppIcon { primary, dark, neon, pride, spring, lunar };

namespace AppIcons {

inline constexpr std::array allCases{AppIcon::primary, AppIcon::dark,   AppIcon::neon,
                                     AppIcon::pride,   AppIcon::spring, AppIcon::lunar};

// "AppIcon", "AppIcon-Dark", "AppIcon-Neon", …
std::string_view rawValue(AppIcon icon);
// Exactly one of the six raw values; none for any other text.
std::optional<AppIcon> fromRawValue(std::string_view rawValue);
// The name the app declares the icon under; none for the primary icon.
std::optional<std::string> alternateIconName(AppIcon icon);
// The image that shows the icon on the screen: "app_icon", "app_icon_dark", …
std::string_view previewImage(AppIcon icon);
// The case's own name, for log lines: "primary", "dark", …
std::string_view caseName(AppIcon icon);

} // namespace AppIcons
