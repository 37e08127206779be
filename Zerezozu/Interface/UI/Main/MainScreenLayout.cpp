/*
 * Turns window widths and the system version into layout decisions, without keeping any state.
 */
#include "Zerezozu/Interface/UI/Main/MainScreenLayout.h"

#include "Platform/PlatformInfo/PlatformInfo.h"

#include <algorithm>

MainScreenLayout::MainScreenLayout(QObject *parent)
    : QObject(parent) {}

// The limit itself is regular: 599 gives compact, 600 gives regular.
HorizontalSizeClass MainScreenLayout::sizeClass(double width) {
    return width < regularWidth ? HorizontalSizeClass::compact : HorizontalSizeClass::regular;
}

double MainScreenLayout::listWidth(double width) {
    // With the current constants this is 360, so a window of 800 gets 360 and one of 300 gets 300.
    // A negative width gives 0.
    const double ideal = std::clamp(listIdealWidth, listMinimumWidth, listMaximumWidth);
    return std::max(0.0, std::min(ideal, width));
}

bool MainScreenLayout::usesSplitView() {
    return Platform::PlatformInfo::isAtLeast(17);
}

MainScreenLayout *MainScreenLayout::create(QQmlEngine *, QJSEngine *) {
    // The engine owns the instance it is handed; there is nothing to share between engines.
    return new MainScreenLayout;
}
