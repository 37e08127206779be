#include "Zerezozu/Interface/UI/Settings/AppIcon.h"

namespace AppIcons {

namespace {

struct Names {
    AppIcon icon;
    std::string_view rawValue;
    std::string_view previewImage;
    std::string_view caseName;
};

constexpr std::array names{
    Names{AppIcon::primary, "AppIcon", "app_icon", "primary"},
    Names{AppIcon::dark, "AppIcon-Dark", "app_icon_dark", "dark"},
    Names{AppIcon::neon, "AppIcon-Neon", "app_icon_neon", "neon"},
    Names{AppIcon::pride, "AppIcon-Pride", "app_icon_pride", "pride"},
    Names{AppIcon::spring, "AppIcon-Spring", "app_icon_spring", "spring"},
    Names{AppIcon::lunar, "AppIcon-Lunar", "app_icon_lunar", "lunar"},
};

const Names &namesOf(AppIcon icon) {
    return names[static_cast<std::size_t>(icon)];
}

} // namespace

std::string_view rawValue(AppIcon icon) {
    return namesOf(icon).rawValue;
}

std::optional<AppIcon> fromRawValue(std::string_view rawValue) {
    for (const Names &entry : names) {
        if (entry.rawValue == rawValue) {
            return entry.icon;
        }
    }
    return std::nullopt;
}

std::optional<std::string> alternateIconName(AppIcon icon) {
    if (icon == AppIcon::primary) {
        return std::nullopt;
    }
    return std::string(rawValue(icon));
}

std::string_view previewImage(AppIcon icon) {
    return namesOf(icon).previewImage;
}

std::string_view caseName(AppIcon icon) {
    return namesOf(icon).caseName;
}

} // namespace AppIcons
