#include "Platform/Widgets/WidgetCenter.h"

#include "Platform/Widgets/SystemWidgetCenter.h"

namespace Platform::Widgets {

WidgetCenter::~WidgetCenter() = default;

std::shared_ptr<WidgetCenter> WidgetCenter::shared() {
    static const std::shared_ptr<WidgetCenter> center = std::make_shared<SystemWidgetCenter>();
    return center;
}

} // namespace Platform::Widgets
