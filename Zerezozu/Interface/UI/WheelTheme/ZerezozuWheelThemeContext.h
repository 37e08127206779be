#pragma once

#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelDisplayContext.h"

#include <QPointer>
#include <QQuickItem>
#include <functional>

// What a theme's layout is built from: the values it shows, the title action (none: the title
// is not interactive) and the wheel, already configured, which the layout only places.
struct ZerezozuWheelThemeContext {
    ZerezozuWheelDisplayContext display;
    std::function<void()> onTitleTap;
    QPointer<QQuickItem> wheel;
};
