/*
 * Resolves the widget centre to use: an installed one, or else a shared default.
 */
#include "Platform/Widgets/WidgetCenter.h"

#include "Platform/Widgets/SystemWidgetCenter.h"
#include "ZerezozuCore/ServiceSlot.h"

namespace Platform::Widgets {

WidgetCenter::~WidgetCenter() = default;

std::shared_ptr<WidgetCenter> WidgetCenter::live() {
    // Initialised once even if threads race here, so later calls share it.
    static const std::shared_ptr<WidgetCenter> center = std::make_shared<SystemWidgetCenter>();
    return center;
}

std::shared_ptr<WidgetCenter> WidgetCenter::shared() {
    return ZerezozuCore::ServiceSlot<WidgetCenter>::installedOr(&live);
}

} // namespace Platform::Widgets
