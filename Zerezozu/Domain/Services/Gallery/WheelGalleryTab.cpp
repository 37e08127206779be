/*
 * Maps a gallery tab to its title key, list request parameters and cache key, by functions of the
 * enumerator alone. Featured and popular ask for the same order and differ only in the featured
 * flag.
 */
#include "Zerezozu/Domain/Services/Gallery/WheelGalleryTab.h"

const char *titleKey(WheelGalleryTab tab) {
    switch (tab) {
    case WheelGalleryTab::featured:
        return "wheel_gallery_tab_featured";
    case WheelGalleryTab::popular:
        return "wheel_gallery_tab_popular";
    case WheelGalleryTab::latest:
        return "wheel_gallery_tab_latest";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::optional<bool> featuredParameter(WheelGalleryTab tab) {
    return tab == WheelGalleryTab::featured ? std::optional<bool>(true) : std::nullopt;
}

ZerezozuService::SortBy sortByParameter(WheelGalleryTab tab) {
    return tab == WheelGalleryTab::latest ? ZerezozuService::SortBy::latest
                                          : ZerezozuService::SortBy::popular;
}

// Each tab has its own suffix, which keeps the caches apart; a changed suffix leaves the earlier
// entry behind under its old key.
std::string cacheKey(WheelGalleryTab tab) {
    static const std::string prefix = "com.larkfen.zerezozu.cache.gallery.";
    switch (tab) {
    case WheelGalleryTab::featured:
        return prefix + "featured";
    case WheelGalleryTab::popular:
        return prefix + "popular";
    case WheelGalleryTab::latest:
        return prefix + "latest";
    }
    return prefix;
}
