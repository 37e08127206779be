#pragma once

#include "Zerezozu/Domain/Services/ZerezozuService.h"

#include <array>
#include <optional>
#include <string>

// The three tabs of the public gallery, in the order of the picker.
enum class WheelGalleryTab { featured, popular, latest };

inline constexpr std::array<WheelGalleryTab, 3> allWheelGalleryTabs{
    WheelGalleryTab::featured, WheelGalleryTab::popular, WheelGalleryTab::latest};

// The localisation key of the tab's title.
const char *titleKey(WheelGalleryTab tab);
// The list request's "featured": true on the featured tab, not sent on the others.
std::optional<bool> featuredParameter(WheelGalleryTab tab);
// The list request's order: latest on the latest tab, popular on the others.
ZerezozuService::SortBy sortByParameter(WheelGalleryTab tab);
// The defaults key of the tab's cache, under "com.larkfen.zerezozu.cache.gallery.".
std::string cacheKey(WheelGalleryTab tab);
