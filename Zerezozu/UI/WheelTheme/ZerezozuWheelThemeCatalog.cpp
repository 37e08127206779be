/*
 * Answers QML's questions about the Classic display's sizes by passing the region height to
 * DefaultZerezozuWheelDisplayMetrics, keeping nothing between calls.
 */
#include "Zerezozu/UI/WheelTheme/ZerezozuWheelThemeCatalog.h"

#include <QQmlEngine>

ZerezozuWheelThemeCatalog *ZerezozuWheelThemeCatalog::create(QQmlEngine *, QJSEngine *) {
    // Stateless: one per engine, owned by the engine.
    return new ZerezozuWheelThemeCatalog();
}

DefaultZerezozuWheelDisplayMetrics
ZerezozuWheelThemeCatalog::defaultDisplayMetrics(double regionHeight) const {
    return DefaultZerezozuWheelDisplayMetrics::forRegionHeight(regionHeight);
}

// The height is used twice: to choose the metrics, then to get the spacing from them.
double ZerezozuWheelThemeCatalog::defaultDisplaySpacing(double regionHeight) const {
    return DefaultZerezozuWheelDisplayMetrics::forRegionHeight(regionHeight)
        .stackSpacing(regionHeight);
}
