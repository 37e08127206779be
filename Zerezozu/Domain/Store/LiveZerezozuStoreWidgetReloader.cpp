#include "Zerezozu/Domain/Store/LiveZerezozuStoreWidgetReloader.h"

#include <utility>

LiveZerezozuStoreWidgetReloader::LiveZerezozuStoreWidgetReloader(
    std::shared_ptr<Platform::Widgets::WidgetCenter> center)
    : m_center(center ? std::move(center) : Platform::Widgets::WidgetCenter::shared()) {}

void LiveZerezozuStoreWidgetReloader::reloadAllTimelines() {
    m_center->reloadAllTimelines();
}
