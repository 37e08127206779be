/*
 * Counts reload requests atomically; relaxed order is enough because the count publishes no other
 * data.
 */
#include "Platform/Widgets/SystemWidgetCenter.h"

namespace Platform::Widgets {

void SystemWidgetCenter::reloadAllTimelines() {
    m_reloadCount.fetch_add(1, std::memory_order_relaxed);
}

std::size_t SystemWidgetCenter::reloadCount() const {
    return m_reloadCount.load(std::memory_order_relaxed);
}

} // namespace Platform::Widgets
