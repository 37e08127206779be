/*
 * Chooses compact or regular sizes from a region's height and works out the two sizes that also
 * depend on that height or on the system version.
 */
#include "Zerezozu/Interface/UI/WheelTheme/DefaultZerezozuWheelDisplayMetrics.h"

#include "Platform/PlatformInfo/PlatformInfo.h"

#include <algorithm>

DefaultZerezozuWheelDisplayMetrics
DefaultZerezozuWheelDisplayMetrics::forRegionHeight(double height) {
    DefaultZerezozuWheelDisplayMetrics metrics;
    metrics.isCompact = height < compactHeightLimit;
    return metrics;
}

double DefaultZerezozuWheelDisplayMetrics::stackSpacing(double regionHeight) const {
    // A negative height counts as 0, and a compact region 10 high gets 10 instead of 16.
    return std::min(std::max(regionHeight, 0.0), spacing());
}

double DefaultZerezozuWheelDisplayMetrics::nameCornerRadius() const {
    if (Platform::PlatformInfo::isAtLeast(26)) {
        return isCompact ? 16 : 24;
    }
    return isCompact ? 12 : 16;
}
